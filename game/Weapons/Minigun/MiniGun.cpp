/*
 * Turns the static shooting events into bursts of bullets: FiringLoop casts the aim ray, fires and
 * counts down the magazine, while separate coroutines step up the fire rate and run the full and
 * the quick reload. The coroutine handles, _isShooting and _currentClip are the shared state that
 * decides which of these may run. The gun's own start and end events bracket each burst and drive
 * the barrel's spin and glow, whereas the body follows the aim in its own Update.
 */
#include "game/Weapons/Minigun/MiniGun.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/haptics/Haptics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/Fernwick/Events/GameFinishedEvent.h"
#include "game/Helicopter/HelicopterCameraManager.h"
#include "game/Helicopter/HelicopterWeaponManager.h"
#include "game/Weapons/Projectiles/RaycastProjectile.h"
#include "game/Weapons/WeaponParts.h"

namespace {
// The gun and its body both aim through this helper, so they follow the same ray as long as their
// layers and touch input match. A null touchInput counts as a miss and is never dereferenced.
bool CastAim(engine::Scene& scene, const TouchInput* touchInput, uint32_t layers, engine::Vec3& point) {
    return touchInput &&
           HitUnderScreenPoint(scene, touchInput->currentPosition, MiniGun::kAimDistance, layers, point);
}
}  // namespace

// Returns seconds between shots, so a smaller value fires faster. An empty list gives 0.1;
// otherwise the index is clamped into the list. With the default list, a burst 1.5 s old is at
// index 1 and waits 0.15 s.
float MiniGun::fireRate() const {
    if (m_FireRates.empty()) return 0.1f;
    return m_FireRates[static_cast<size_t>(
        std::clamp<int32_t>(fireRateIndex, 0, static_cast<int32_t>(m_FireRates.size()) - 1))];
}

void MiniGun::Start() {
    if (MiniGunDataHolder* holder = miniGunDataHolder.Get()) {
        holder->UpgradeSkillValueEvent.Add(this, &MiniGun::OnWeaponDataChanged);
    }
    // Must run before the magazine is filled, since it is what sets _maxClip from the holder.
    OnWeaponDataChanged();
    _currentClip = _maxClip;
    HelicopterWeaponManager::ClipChangedEvent.Invoke(_maxClip, _maxClip);
    HelicopterWeaponManager::ShootingStartEvent.Add(this, &MiniGun::OnShootingStart);
    HelicopterWeaponManager::ShootingEndEvent.Add(this, &MiniGun::OnShootingEnd);
    if (Fernwick::GameFinishedEvent::EventObject()) {
        Fernwick::GameFinishedEvent::Register(engine::Action<int>::Bind(this, &MiniGun::OnGameFinished));
    }
    _registered = true;
    const MiniGunDataHolder* holder = miniGunDataHolder.Get();
    // The talent is read only here, so a later change of it does not alter the reload time. A
    // talent of 0.5 gives 1.5 s for a full reload and 1.125 s for a quick one.
    _reloadDuration = kBaseReloadSeconds - (holder ? holder->GetReloadTalent() : 0.0f);
}

void MiniGun::OnDestroy() {
    if (MiniGunDataHolder* holder = miniGunDataHolder.Get()) {
        holder->UpgradeSkillValueEvent.Remove(this, &MiniGun::OnWeaponDataChanged);
    }
    // The static events outlive this component, so they must be released here; the flag skips this
    // if Start never subscribed.
    if (!_registered) return;
    _registered = false;
    HelicopterWeaponManager::ShootingStartEvent.Remove(this, &MiniGun::OnShootingStart);
    HelicopterWeaponManager::ShootingEndEvent.Remove(this, &MiniGun::OnShootingEnd);
    if (Fernwick::GameFinishedEvent::EventObject()) {
        Fernwick::GameFinishedEvent::UnRegister(engine::Action<int>::Bind(this, &MiniGun::OnGameFinished));
    }
}

// Takes over the holder's values without touching the rounds left: if the clip size grows from 20
// to 30 with 7 rounds remaining, 7 of 30 is announced and the larger magazine is filled by the
// next reload.
void MiniGun::OnWeaponDataChanged() {
    if (MiniGunDataHolder* holder = miniGunDataHolder.Get()) {
        _damage = holder->GetDamage();
        _isMultiShot = holder->GetMultiShot() >= 1.0f;
        _maxClip = holder->GetClipSize();
        _ricochet = holder->GetRicochet();
    }
    HelicopterWeaponManager::ClipChangedEvent.Invoke(_currentClip, _maxClip);
}

void MiniGun::OnGameFinished(int) {
    // The result stands: no more shots, no reload sounds behind the end panel.
    _finished = true;
    OnShootingEnd();
}

void MiniGun::OnShootingStart() {
    if (_finished || IsRunning(_firing)) return;
    _firing = StartCoroutine(FiringLoop());
}

// Stops only the firing loop. A full reload already under way carries on and completes with the
// finger up.
void MiniGun::OnShootingEnd() {
    if (!IsRunning(_firing)) return;
    StopCoroutine(_firing);
    _firing = {};
    OnStopShooting();
}

engine::Routine MiniGun::FiringLoop() {
    while (true) {
        // Holding the finger down through a full reload waits here, and firing resumes by itself
        // as a new burst.
        if (IsRunning(_fullReload)) co_await engine::WaitWhile([this] { return IsRunning(_fullReload); });
        // Called on each pass, but does nothing while a burst is running. It precedes the aim
        // test, so a burst begins even when the ray hits nothing.
        OnStartShooting();
        engine::Vec3 point;
        if (AimPoint(point)) {
            FireAt(point);
            --_currentClip;
            HelicopterWeaponManager::ClipChangedEvent.Invoke(_currentClip, _maxClip);
            if (_currentClip <= 0) {
                // The magazine is at zero before OnStopShooting runs, which is what keeps that
                // method from starting a quick reload as well.
                _fullReload = StartCoroutine(FullReload());
                OnStopShooting();
            }
            co_await engine::WaitForSeconds(fireRate() * rateCoef);
        }
        // Also reached when the ray misses, so the loop yields and tries again in the next frame
        // without spending a round.
        co_await engine::WaitForEndOfFrame();
    }
}

void MiniGun::OnStartShooting() {
    if (_isShooting) return;
    // Firing again cancels a quick reload and forfeits its progress; the burst goes on with the
    // rounds that were left.
    if (IsRunning(_quickReload)) {
        StopCoroutine(_quickReload);
        _quickReload = {};
        HelicopterWeaponManager::QuikReloadingEvent.Invoke(false, kQuickReloadShare * _reloadDuration);
    }
    _isShooting = true;
    if (!IsRunning(_rateStepping)) {
        _rateStepping = StartCoroutine(RateStepping());
        ShootingStartEvent.Invoke();
    }
}

void MiniGun::OnStopShooting() {
    if (!_isShooting) return;
    _isShooting = false;
    // A quick reload needs rounds left and no full reload running, so the two never refill the
    // same magazine.
    if (!IsRunning(_fullReload) && _currentClip > 0) {
        HelicopterWeaponManager::QuikReloadingEvent.Invoke(true, kQuickReloadShare * _reloadDuration);
        _quickReload = StartCoroutine(QuickReload());
    }
    if (IsRunning(_rateStepping)) {
        // The next burst starts again from the first, slowest entry of the default list.
        fireRateIndex = 0;
        StopCoroutine(_rateStepping);
        _rateStepping = {};
        ShootingEndEvent.Invoke();
    }
}

engine::Routine MiniGun::RateStepping() {
    while (true) {
        co_await engine::WaitForSeconds(1.0f);
        // Holds at the last entry: with three rates the index goes 0, 1, 2 and stays at 2.
        fireRateIndex = std::min<int32_t>(fireRateIndex + 1, static_cast<int32_t>(m_FireRates.size()) - 1);
    }
}

engine::Routine MiniGun::FullReload() {
    HelicopterWeaponManager::ReloadingEvent.Invoke(_reloadDuration);
    // Does nothing if the firing loop has already ended the burst, because _isShooting is then
    // false.
    OnStopShooting();
    if (engine::ParticleSystem* particles = m_ReloadingParticle.Get()) PlayBurst(*particles, reloading);
    co_await engine::WaitForSeconds(_reloadDuration);
    // The handle is cleared before the event, so a listener that asks isReloading() already gets
    // false.
    _fullReload = {};
    _currentClip = _maxClip;
    HelicopterWeaponManager::ClipChangedEvent.Invoke(_maxClip, _maxClip);
}

engine::Routine MiniGun::QuickReload() {
    co_await engine::WaitForSeconds(kQuickReloadShare * _reloadDuration);
    _quickReload = {};
    _currentClip = _maxClip;
    HelicopterWeaponManager::ClipChangedEvent.Invoke(_maxClip, _maxClip);
}

bool MiniGun::AimPoint(engine::Vec3& point) {
    return CastAim(gameObject().scene(), touchInput, attakcingLayer, point);
}

void MiniGun::FireAt(engine::Vec3 point) {
    if (HelicopterCameraManager* camera = HelicopterCameraManager::Instance())
        camera->PlayerCameraAnimation();
    if (engine::ParticleSystem* flash = muzzleFlashPs.Get()) PlayBurst(*flash, muzzleFlash);
    if (engine::ParticleSystem* shells = m_ShellParticle.Get()) shells->Emit(1);
    engine::Haptics::Light();
    if (engine::Animation* clip = anim.Get()) {
        clip->Rewind(kShotClip);
        clip->Play(kShotClip);
    }
    if (shotSound) shotSound->PlayClip();

    const engine::Vec3 origin = transform().position();
    auto directionTo = [origin](engine::Vec3 p) {
        const engine::Vec3 d = p - origin;
        const float length = glm::length(d);
        // A target practically at the gun's position has no usable direction, so forward replaces
        // a division by almost zero.
        return length > 1e-5f ? d / length : engine::kForward;
    };
    // Only this bullet reports a hit through HitCompleteEvent; the multishot's second one carries
    // an empty callback.
    FireBullet(directionTo(point), [] { HelicopterWeaponManager::HitCompleteEvent.Invoke(); });
    if (_isMultiShot) {
        // For P = (10, 0, 30) and u = (0.4, -0.2, 0.8), the second target is (10.3, -0.15, 30.6).
        const engine::Vec3 u = engine::Random::Sim().InsideUnitSphere();
        // The second bullet's height comes from the spread alone: it lands on the street around P.
        const engine::Vec3 second(point.x + kMultiShotSpread * u.x, kMultiShotSpread * u.y,
                                  point.z + kMultiShotSpread * u.z);
        FireBullet(directionTo(second), {});
    }
}

void MiniGun::FireBullet(engine::Vec3 direction, std::function<void()> onHit) {
    engine::GameObject* muzzle = attackPoint.Get();
    const engine::Vec3 start = muzzle ? muzzle->transform().position() : transform().position();
    engine::GameObject& bulletObject =
        engine::Instantiate(bulletTemplate, start, engine::LookRotation(direction, engine::kUp));
    auto* bullet = bulletObject.GetComponent<RaycastProjectile>();
    if (!bullet) return;
    DamagePack pack;
    pack.Damage = _damage;
    pack.HitEvent = std::move(onHit);
    // Turret, ricochets and pack are set on this copy alone, so a later upgrade affects only
    // bullets fired after it. Load comes last, once the other fields are in place.
    bullet->turret = engine::Ref<engine::GameObject>(gameObject());
    bullet->RicochetCount = _ricochet;
    bullet->Load(pack);
}

void MiniGunGraphicManager::Update() {
    engine::GameObject* node = graphic.Get();
    if (!node) return;
    engine::Vec3 point;
    // On a miss the body keeps its last rotation instead of snapping back.
    if (!CastAim(gameObject().scene(), touchInput, attakcingLayer, point)) return;
    const engine::Vec3 d = point - transform().position();
    if (glm::length(d) < 1e-5f) return;
    node->transform().SetRotation(engine::LookRotation(glm::normalize(d), engine::kUp));
}

void MiniGunBarrelRotator::Start() {
    if (MiniGun* gun = mMiniGun.Get()) {
        gun->ShootingStartEvent.Add(this, &MiniGunBarrelRotator::OnStart);
        gun->ShootingEndEvent.Add(this, &MiniGunBarrelRotator::OnEnd);
        _registered = true;
    }
    StartCoroutine(Spin());
}

void MiniGunBarrelRotator::OnDestroy() {
    if (!_registered) return;
    if (MiniGun* gun = mMiniGun.Get()) {
        gun->ShootingStartEvent.Remove(this, &MiniGunBarrelRotator::OnStart);
        gun->ShootingEndEvent.Remove(this, &MiniGunBarrelRotator::OnEnd);
    }
    _registered = false;
}

void MiniGunBarrelRotator::OnStart() {
    targetRotationSpeed = m_MaxRotationSpeed;
    currentAcc = m_Acc;
}

void MiniGunBarrelRotator::OnEnd() {
    targetRotationSpeed = 0.0f;
    currentAcc = m_Dec;
}

engine::Routine MiniGunBarrelRotator::Spin() {
    while (true) {
        const float step = currentAcc * engine::Time::deltaTime();
        const float gap = targetRotationSpeed - currentSpeed;
        // Snaps to the target once the gap fits into one step, so the speed cannot overshoot and
        // oscillate. With the defaults, full speed takes 1440 / 1440 = 1 s to reach and 1440 / 720
        // = 2 s to lose.
        currentSpeed = std::abs(gap) <= step ? targetRotationSpeed : currentSpeed + (gap > 0 ? step : -step);
        if (engine::GameObject* node = barrel.Get()) {
            engine::Transform& t = node->transform();
            // Multiplying on the right turns the barrel about its own forward axis, on top of the
            // body's aim; the speed is in degrees per second.
            t.SetLocalRotation(
                t.localRotation() *
                glm::angleAxis(glm::radians(currentSpeed * engine::Time::deltaTime()), engine::kForward));
        }
        co_await engine::NextFrame();
    }
}

void MiniGunRedLightEffect::Start() {
    if (MiniGun* gun = mMiniGun.Get()) {
        gun->ShootingStartEvent.Add(this, &MiniGunRedLightEffect::OnStart);
        gun->ShootingEndEvent.Add(this, &MiniGunRedLightEffect::OnEnd);
        _registered = true;
    }
}

void MiniGunRedLightEffect::OnDestroy() {
    if (!_registered) return;
    if (MiniGun* gun = mMiniGun.Get()) {
        gun->ShootingStartEvent.Remove(this, &MiniGunRedLightEffect::OnStart);
        gun->ShootingEndEvent.Remove(this, &MiniGunRedLightEffect::OnEnd);
    }
    _registered = false;
}

void MiniGunRedLightEffect::Update() {
    const float target = m_IsShooting ? 1.0f : 0.0f;
    const float step = (m_IsShooting ? kHeatPerSecond : kCoolPerSecond) * engine::Time::deltaTime();
    // Heat moves linearly and carries over between bursts: 8 s of firing reaches 0.4, which takes
    // 2 s to fade.
    _heat = std::abs(target - _heat) <= step ? target : _heat + (target > _heat ? step : -step);
    if (engine::GameObject* part = glowPart.Get()) {
        if (auto* renderer = part->GetComponent<engine::MeshRenderer>()) {
            renderer->material().SetColor(coolColor + (hotColor - coolColor) * _heat);
        }
    }
}
