/*
 * Drives one drone through two independent coroutines: one eases it to its place in the ring, the
 * other fires clips and reloads. Load starts the firing loop and hands over the target holder,
 * which is looked up again before each use because it can disappear. The loop decides when to
 * shoot; ShootBullet picks the target, plays the effects, turns the body and launches the bullet.
 */
#include "game/Weapons/BulletDrones/BulletDrone.h"

#include <algorithm>

#include "game/Weapons/BulletDrones/DroneTargetHolder.h"
#include "game/Weapons/Projectiles/RaycastProjectile.h"
#include "game/Weapons/WeaponParts.h"

void BulletDrone::Load(DroneTargetHolder& droneTargetHolder) {
    _currentClip = static_cast<float>(clipSize);
    _droneTargetHolder = engine::Ref<DroneTargetHolder>(droneTargetHolder);
    // Loading again replaces the running loop, so a drone never fires from two loops at once.
    if (_firing) StopCoroutine(_firing);
    _firing = StartCoroutine(FiringLoop());
}

void BulletDrone::StopFiring() {
    if (_firing) StopCoroutine(_firing);
    _firing = {};
}

void BulletDrone::ChangeLocalPosition(engine::Vec3 localPosition) {
    if (_move) StopCoroutine(_move);
    _move = StartCoroutine(Move(localPosition));
}

engine::Routine BulletDrone::Move(engine::Vec3 target) {
    const engine::Vec3 start = transform().localPosition();
    float timer = 0.0f;
    while (timer < kMoveSeconds) {
        timer = std::clamp(timer + engine::Time::deltaTime(), 0.0f, kMoveSeconds);
        // The clamp keeps a curve that overshoots from carrying the drone past either end of the
        // move.
        const float e = std::clamp(repositionCurve.Evaluate(timer / kMoveSeconds), 0.0f, 1.0f);
        transform().SetLocalPosition(start + (target - start) * e);
        co_await engine::WaitForEndOfFrame();
    }
}

// With 20 shots at 0.2 s and a 1 s reload, a drone that always has a target fires for about 4 s
// and then pauses for 1 s.
engine::Routine BulletDrone::FiringLoop() {
    while (true) {
        // A shot that finds no target still counts towards the clip.
        for (int shot = 0; static_cast<float>(shot) < _currentClip; ++shot) {
            DroneTargetHolder* holder = _droneTargetHolder.Get();
            if (!holder) co_return;
            if (!holder->HaveTarget())
                co_await engine::WaitUntil([this] {
                    DroneTargetHolder* h = _droneTargetHolder.Get();
                    // A vanished holder also ends the wait, otherwise the loop would hang here;
                    // the shot then does nothing and the next pass, in this clip or the next,
                    // leaves the loop.
                    return !h || h->HaveTarget();
                });
            ShootBullet();
            co_await engine::WaitForSeconds(kShotInterval);
        }
        // Counted frame by frame, so a frozen game holds the reload too.
        for (float waited = 0.0f; waited < reloadDuration; waited += engine::Time::deltaTime()) {
            co_await engine::NextFrame();
        }
    }
}

void BulletDrone::ShootBullet() {
    DroneTargetHolder* holder = _droneTargetHolder.Get();
    IDamageable* target = holder ? holder->GetTarget() : nullptr;
    // The target may have become inactive since the wait ended; such a shot has no effects and is
    // not counted in _shotsFired.
    if (!target || !target->IsActive()) return;
    if (engine::ParticleSystem* flash = muzzleParticle.Get()) flash->Play();
    if (engine::Animation* player = anim.Get()) {
        // Shots can come faster than the clip ends, so the kick restarts from its first frame.
        player->Rewind();
        player->Play(kShootClip);
        // Queued so that the drone goes back to its flying motion once the kick is over.
        player->PlayQueued(kFlyClip);
    }
    shotSound.Play();
    engine::GameObject* muzzle = attackPoint.Get();
    const engine::Vec3 from = muzzle ? muzzle->transform().position() : transform().position();
    engine::Vec3 direction = target->HitPoint().position() - transform().position();
    const float length = glm::length(direction);
    // A target practically at the drone's position gives no usable direction. Dividing by that
    // length is avoided, the aim falls back to identity and the body keeps its present rotation.
    direction = length > 1e-5f ? direction / length : engine::Vec3(0.0f);
    const engine::Quat aim = length > 1e-5f ? engine::LookRotation(direction) : engine::IdentityQuat();
    if (engine::GameObject* body = graphic.Get(); body && length > 1e-5f) body->transform().SetRotation(aim);
    ++_shotsFired;
    if (!projectilePrefab.build) return;
    engine::GameObject& copy = engine::Instantiate(projectilePrefab, from, aim);
    auto* bullet = copy.GetComponent<RaycastProjectile>();
    if (!bullet) return;
    if (muzzle) bullet->turret = engine::Ref<engine::GameObject>(*muzzle);
    // A fresh pack per shot: later changes to the drone's pack never touch a shot already fired.
    DamagePack pack;
    pack.Damage = _damagePack.Damage;
    bullet->Load(pack);
}
