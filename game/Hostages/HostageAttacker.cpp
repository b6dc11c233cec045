/*
 * Runs a rider's gun from target counts. The finder's event enters at OnTargetCountChange, which
 * sets the hostage's IsAttacking flag and starts or stops the Attack coroutine. That loop calls
 * LaunchProjectile, which leaves its flattened aim in _lookDirection for Update to turn the
 * graphics towards. Subscribing happens in Start, so a count raised earlier does not reach this
 * component.
 */
#include "game/Hostages/HostageAttacker.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/Damageable/DamagePack.h"
#include "game/Hostages/Hostage.h"
#include "game/Hostages/HostageTargetFinder.h"
#include "game/Weapons/Projectiles/RaycastProjectile.h"

void HostageAttacker::Start() {
    if (HostageTargetFinder* finder = targetFinder.Get())
        finder->targetCountChangedEvent.Add(this, &HostageAttacker::OnTargetCountChange);
    _started = true;
}

void HostageAttacker::OnDestroy() {
    // Start may not have run before destruction; _started keeps this from removing a handler that
    // was not added.
    if (HostageTargetFinder* finder = targetFinder.Get(); finder && _started)
        finder->targetCountChangedEvent.Remove(this, &HostageAttacker::OnTargetCountChange);
}

bool HostageAttacker::IsFiring() const {
    return _attack && IsRunning(_attack);
}

void HostageAttacker::OnTargetCountChange(int count) {
    if (Hostage* h = hostage.Get()) h->IsAttacking = count > 0;
    if (count <= 0) {
        if (IsFiring()) StopCoroutine(_attack);
        _attack = {};
        return;
    }
    // A change from 1 to 2 targets leaves the running loop alone, so its rhythm holds. Dropping to
    // 0 ends it, and the next arrival begins a new loop without the rest of the old wait.
    if (!IsFiring()) _attack = StartCoroutine(Attack());
}

engine::Routine HostageAttacker::Attack() {
    while (true) {
        LaunchProjectile();
        co_await engine::WaitForSeconds(attackSpeed);
    }
}

IDamageable* HostageAttacker::ChooseTarget() const {
    HostageTargetFinder* finder = targetFinder.Get();
    if (!finder) return nullptr;
    const engine::Vec3 from = transform().position();
    IDamageable* best = nullptr;
    float bestDistance = 0.0f;
    for (const DamageableRef& entry : finder->Targets()) {
        IDamageable* target = entry.Get();
        if (!target || !target->IsActive()) continue;
        const float distance = glm::distance(from, target->SceneNode().position());
        // The !best test admits the first candidate, since bestDistance is still 0 then and no
        // distance could be below it.
        if (!best || distance < bestDistance) {
            best = target;
            bestDistance = distance;
        }
    }
    return best;
}

void HostageAttacker::LaunchProjectile() {
    IDamageable* target = ChooseTarget();
    if (!target) return;
    engine::GameObject* muzzle = attackPoint.Get();
    const engine::Vec3 start = muzzle ? muzzle->transform().position() : transform().position();
    const engine::Vec3 toTarget = target->HitPoint().position() - start;
    const float length = glm::length(toTarget);
    // A target on top of the muzzle has no direction; the threshold avoids dividing by zero and
    // leaves a zero vector with an unrotated shot.
    const engine::Vec3 direction = length > 1e-5f ? toTarget / length : engine::Vec3(0.0f);
    const engine::Quat aim =
        length > 1e-5f ? engine::LookRotation(direction, engine::kUp) : engine::IdentityQuat();
    engine::GameObject& shot = engine::Instantiate(projectilePrefab, start, aim);
    // Height is dropped so the graphics turn about the vertical axis without tilting. A shot
    // straight up or down leaves nearly zero here, and Update then skips the turn.
    _lookDirection = {direction.x, 0.0f, direction.z};
    auto* bullet = shot.GetComponent<RaycastProjectile>();
    if (!bullet) return;
    DamagePack pack;
    pack.Damage = damage;
    bullet->turret = muzzle ? engine::Ref<engine::GameObject>(*muzzle) : engine::Ref<engine::GameObject>();
    bullet->Load(pack);
}

void HostageAttacker::Update() {
    Hostage* h = hostage.Get();
    engine::GameObject* g = graphics.Get();
    if (!h || !h->IsAttacking || !g || glm::length(_lookDirection) < 1e-5f) return;
    const engine::Quat look = engine::LookRotation(glm::normalize(_lookDirection), engine::kUp);
    // At 0.02 s and turnSpeed 10 the turn covers 0.2 of the remaining angle; a 0.2 s frame would
    // give 2, which the clamp holds at 1 to prevent overshoot.
    const float t = std::clamp(engine::Time::deltaTime() * turnSpeed, 0.0f, 1.0f);
    g->transform().SetRotation(glm::slerp(g->transform().rotation(), look, t));
}
