/*
 * Resolves a whole shot inside Load: one ray for damageables, a second ray for scenery if the
 * first finds nothing, and self-removal if both miss. After a damageable hit, Ricochet runs in a
 * loop that shares _lastHitPosition, _hittedTargets and _damagePack, so each bounce starts where
 * the last one ended. Fade then outlives Load, dimming the line over the following frames before
 * it destroys the object. The muzzle, the ricochet count and the bullet's position and rotation
 * must be set before Load.
 */
#include "game/Weapons/Projectiles/RaycastProjectile.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "game/Damageable/IDamageable.h"
#include "game/Weapons/WeaponParts.h"

namespace {
constexpr const char* kCarTag = "Car";

// Null covers a missing collider, a wrong tag and a tagged object without an IDamageable, so
// callers need a single check.
IDamageable* DamageableOf(const engine::Collider* collider, const std::string& tag) {
    if (!collider || !collider->CompareTag(tag)) return nullptr;
    return collider->gameObject().GetComponent<IDamageable>();
}
}  // namespace

engine::Vec3 RaycastProjectile::TurretPosition() const {
    if (engine::GameObject* muzzle = turret.Get()) return muzzle->transform().position();
    return transform().position();
}

void RaycastProjectile::Load(const DamagePack& damage) {
    Projectile::Load(damage);
    _damagePack = damage;
    _linePositionCount = 2;
    engine::LineRenderer* line = trail.Get();
    if (line) line->SetPositionCount(2);

    const engine::PhysicsWorld& world = gameObject().scene().Service<engine::PhysicsWorld>();
    const engine::Vec3 origin = transform().position();
    const engine::Vec3 direction = transform().forward();

    // Only the nearest target counts (the ricochets find the next ones), so the ray stops at it rather
    // than listing every zombie behind it.
    engine::RaycastHit hit;
    const auto damageable = [this](const engine::Collider& c) {
        return DamageableOf(&c, hittingTag) != nullptr;
    };
    if (world.RaycastFirst(origin, direction, hit, damageable, kMaxDistance, hittingLayer,
                           engine::TriggerQuery::Collide)) {
        // Cannot be null here: the ray's filter accepted this collider through the same test.
        IDamageable* target = DamageableOf(hit.collider, hittingTag);
        if (line) {
            line->SetPosition(0, TurretPosition());
            line->SetPosition(1, hit.point);
        }
        // Each hit gets its own copy: a body part scales the pack it is handed, and that boost must not
        // carry into the ricochets.
        DamagePack first = _damagePack;
        target->TakeDamage(first);
        ImpactEffect(hit.point, hit.normal);
        _lastHitPosition = hit.point;
        _hittedTargets.emplace_back(target->SceneNode().gameObject());
        StartCoroutine(Fade());
        // Halved once, before the loop, so the ricochets do not weaken further. A shot of 40 deals
        // 40 to the first target and 20 on each bounce.
        _damagePack.Damage *= 0.5f;
        for (int32_t i = 0; i < RicochetCount; ++i) Ricochet();
        return;
    }

    // A collider with the hitting tag but no IDamageable is passed over by both rays, so it
    // neither takes the shot nor gets a mark.
    const auto scenery = [this](const engine::Collider& c) {
        return !c.CompareTag(hittingTag) && !c.CompareTag(kCarTag);
    };
    if (world.RaycastFirst(origin, direction, hit, scenery, kMaxDistance, groundLayer,
                           engine::TriggerQuery::Ignore)) {
        if (line) {
            line->SetPosition(0, TurretPosition());
            line->SetPosition(1, hit.point);
        }
        StartCoroutine(Fade());
        ImpactEffect(hit.point, hit.normal);
        return;
    }

    // Nothing to hit and nothing to mark: an inert bullet would only linger.
    engine::Destroy(gameObject());
}

// Finding no target leaves the state as it was, so the bounce is simply dropped. Otherwise the
// spark must be spawned before _lastHitPosition moves on, since it starts at the old hit and aims
// at the new one.
void RaycastProjectile::Ricochet() {
    RicochetTarget target;
    if (!FindRicochetTarget(target)) return;
    SpawnEffect(bulletParticle, _lastHitPosition, AimRotation(_lastHitPosition, target.point));
    _hittedTargets.emplace_back(target.damageable->SceneNode().gameObject());
    DamagePack hit = _damagePack;
    target.damageable->TakeDamage(hit);
    // The count starts at 2 for muzzle and first hit, so the first bounce makes it 3 and writes
    // index 2.
    ++_linePositionCount;
    if (engine::LineRenderer* line = trail.Get()) {
        line->SetPositionCount(static_cast<size_t>(_linePositionCount));
        line->SetPosition(static_cast<size_t>(_linePositionCount - 1), target.point);
    }
    _lastHitPosition = target.point;
    ImpactEffect(target.point, target.normal);
}

bool RaycastProjectile::AlreadyHit(const engine::Transform& node) const {
    for (const auto& hitRef : _hittedTargets) {
        const engine::GameObject* hit = hitRef.Get();
        // Targets destroyed since their hit no longer resolve and cannot be met again.
        if (!hit) continue;
        // A zombie's body and its head are one target: neither may follow the other.
        if (node.IsChildOf(hit->transform()) || hit->transform().IsChildOf(node)) return true;
    }
    return false;
}

bool RaycastProjectile::FindRicochetTarget(RicochetTarget& out) const {
    const engine::PhysicsWorld& world = gameObject().scene().Service<engine::PhysicsWorld>();
    // The sweep is only 0.1 long, which makes this in effect a search of the sphere around the
    // last hit.
    const auto touched = world.SphereCastAll(_lastHitPosition, kRicochetRadius, engine::kUp, kRicochetSweep,
                                             hittingLayer, engine::TriggerQuery::Collide);
    const engine::RaycastHit* best = nullptr;
    IDamageable* bestTarget = nullptr;
    float bestDistance = 0.0f;
    for (const engine::RaycastHit& hit : touched) {
        IDamageable* candidate = DamageableOf(hit.collider, hittingTag);
        if (!candidate) continue;
        const engine::Transform& node = hit.collider->transform();
        if (AlreadyHit(node)) continue;
        // Measured to the collider's node, because the sweep distance is no use for ranking things
        // already inside the sphere at its start. A large collider can touch the sphere while its
        // node lies beyond kRicochetRadius.
        const float distance = glm::distance(_lastHitPosition, node.position());
        // Strictly nearer replaces: ties keep the earlier one in the query's order.
        if (!best || distance < bestDistance) {
            best = &hit;
            bestTarget = candidate;
            bestDistance = distance;
        }
    }
    if (!best) return false;
    out.damageable = bestTarget;
    out.point = bestTarget->HitPoint().position();
    if (best->distance > 0.0f) {
        out.normal = best->normal;
    } else {
        // Touched at the sweep's start: the query reports no surface, so face back along the bounce.
        const engine::Vec3 back = _lastHitPosition - out.point;
        // With the last hit at (0, 1, 0) and the new point at (3, 1, 0), the normal becomes (-1,
        // 0, 0). Coinciding points would mean normalizing a zero vector, so up stands in.
        out.normal = glm::dot(back, back) > 1e-10f ? glm::normalize(back) : engine::kUp;
    }
    return true;
}

void RaycastProjectile::ImpactEffect(engine::Vec3 point, engine::Vec3 normal) const {
    SpawnEffect(impactParticles, point, engine::IdentityQuat());
    engine::Quat facing = engine::IdentityQuat();
    if (glm::dot(normal, normal) > 1e-10f) {
        const engine::Vec3 n = glm::normalize(normal);
        // The up hint must not be parallel to the facing direction. Flat ground has the normal (0,
        // 1, 0), so forward is used as the hint there.
        facing = engine::LookRotation(n, std::abs(n.y) > 0.99f ? engine::kForward : engine::kUp);
    }
    SpawnEffect(groundImpactParticle, point + kGroundEffectLift * normal, facing);
}

engine::Routine RaycastProjectile::Fade() {
    // The floor keeps the division below valid when the fade time is zero.
    const float duration = std::max(tracer.fadeSeconds, 1e-4f);
    const engine::Vec4 opaque = tracer.color;
    const engine::Vec4 clear{opaque.x, opaque.y, opaque.z, 0.0f};
    float elapsed = 0.0f;
    while (true) {
        co_await engine::WaitForEndOfFrame();
        elapsed = std::clamp(elapsed + engine::Time::deltaTime(), 0.0f, duration);
        if (engine::LineRenderer* line = trail.Get()) {
            // Color stays and alpha drops: 0.05 s into a 0.2 s fade, the line's end has lost a
            // quarter of its opacity.
            line->endColor = glm::mix(opaque, clear, elapsed / duration);
            if (line->positionCount() > 0) line->SetPosition(0, TurretPosition());
        }
        if (elapsed >= duration) break;
    }
    engine::Destroy(gameObject());
}
