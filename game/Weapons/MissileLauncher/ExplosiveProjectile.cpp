#include "game/Weapons/MissileLauncher/ExplosiveProjectile.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/Damageable/IDamageable.h"
#include "game/Weapons/MissileLauncher/FlightCurve.h"

void ExplosiveProjectile::Load(const DamagePack& damagePack, engine::Transform& target, float range) {
    _damagePack = damagePack;
    _target = engine::Ref<engine::GameObject>(target.gameObject());
    _range = range;
    StartCoroutine(Fly());
}

engine::Routine ExplosiveProjectile::Fly() {
    const engine::Vec3 start = transform().position();
    engine::Vec3 end = _target ? _target->transform().position() : start;
    // The control point stays over the target's first position: a target that runs on bends the end of
    // the arc, not its top.
    const engine::Vec3 control = end + engine::Vec3(0.0f, kArcHeightFactor * start.y, 0.0f);
    engine::Vec3 previous = start;
    float elapsed = 0.0f;
    while (true) {
        co_await engine::WaitForEndOfFrame();
        if (elapsed >= kFlightSeconds) break;
        elapsed = std::clamp(elapsed + engine::Time::deltaTime(), 0.0f, kFlightSeconds);
        // A target destroyed in flight leaves the missile on its last known position.
        if (_target) end = _target->transform().position();
        const float e = std::clamp(dropCurve.Evaluate(elapsed / kFlightSeconds), 0.0f, 1.0f);
        const engine::Vec3 next = flight::QuadraticBezier(start, control, end, e);
        transform().SetPosition(next);
        if (glm::length(next - previous) > 1e-5f)
            transform().SetRotation(engine::LookRotation(next - previous));
        previous = next;
    }
    Explode();
    engine::Destroy(gameObject());
}

void ExplosiveProjectile::Explode() {
    const engine::Vec3 at = transform().position();
    if (impactParticle.build) {
        engine::GameObject& effect = engine::Instantiate(impactParticle, at, engine::IdentityQuat());
        engine::Destroy(effect, kImpactLifetime);
    }
    explosionSound.Play();
    // The query sees colliders as of the last fixed step (at most 0.02 s old), close enough for a blast.
    const std::vector<engine::Collider*> touched =
        engine::Physics::OverlapSphere(at, _range, damageLayer, engine::TriggerQuery::Collide);
    for (engine::Collider* collider : touched) {
        auto* damageable = collider->gameObject().GetComponent<IDamageable>();
        if (!damageable || !damageable->IsActive()) continue;
        // Each hit gets its own copy: a body part scales the pack it receives, which must not raise the
        // damage of the next collider in the blast.
        DamagePack hit = _damagePack;
        damageable->TakeDamage(hit);
    }
}
