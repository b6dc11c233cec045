/*
 * Turns a hit on the vehicle into a spell of invincibility by switching the health's CanTakeDamage
 * off and later on again. OnTakeDamage starts the Invincibility routine, whose handle doubles as
 * the state: while it runs, further hits neither restart nor prolong it. KnockBackAllEnemies
 * stands apart from this and sends zero-damage packs to what is near.
 */
#include "game/Damageable/Car/RunnerTakeDamage.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/Damageable/Car/Runner.h"
#include "game/Damageable/Car/RunnerHealth.h"
#include "game/Damageable/IDamageable.h"

namespace {
// The collider's own object is asked first, so a part that is itself damageable takes precedence
// over its parent.
IDamageable* DamageableOf(engine::Collider& collider) {
    engine::GameObject& object = collider.attachedObject();
    if (auto* own = object.GetComponent<IDamageable>()) return own;
    return object.GetComponentInParent<IDamageable>();
}
}  // namespace

void RunnerTakeDamage::Start() {
    if (Runner* car = runner.Get()) {
        car->TakeDamageEvent.Add(this, &RunnerTakeDamage::OnTakeDamage);
    } else {
        engine::Log::Warn("RunnerTakeDamage '{}': no runner set; hits grant no invincibility",
                          gameObject().name());
    }
}

void RunnerTakeDamage::OnDestroy() {
    if (Runner* car = runner.Get()) car->TakeDamageEvent.Remove(this, &RunnerTakeDamage::OnTakeDamage);
}

void RunnerTakeDamage::OnTakeDamage(DamagePack&) {
    if (IsRunning(_invincibility)) return;
    _invincibility = StartCoroutine(Invincibility());
}

engine::Routine RunnerTakeDamage::Invincibility() {
    if (RunnerHealth* h = health.Get()) h->CanTakeDamage = false;
    float timer = 0.0f;
    while (true) {
        co_await engine::WaitForEndOfFrame();
        // Tested before time is added, so the flag returns one frame after the timer fills: with
        // duration 1 and frames of 0.25 s, four resumptions fill it and the fifth restores
        // CanTakeDamage.
        if (timer >= invincibilityDuration) {
            if (RunnerHealth* h = health.Get()) h->CanTakeDamage = true;
            co_return;
        }
        timer = std::clamp(timer + engine::Time::deltaTime(), 0.0f, invincibilityDuration);
    }
}

void RunnerTakeDamage::KnockBackAllEnemies() {
    auto& physics = gameObject().scene().Service<engine::PhysicsWorld>();
    const std::vector<engine::Collider*> touching =
        physics.OverlapSphere(transform().position(), explosionRadius, damageableLayer);
    for (engine::Collider* collider : touching) {
        IDamageable* target = DamageableOf(*collider);
        // The vehicle reports itself inactive, so it never pushes itself.
        if (!target || !target->IsActive()) continue;
        // A fresh pack per target, so a change one target makes to it does not reach the next.
        DamagePack push;
        push.Damage = 0.0f;
        push.KnockbackDistance = kKnockbackDistance;
        target->TakeDamage(push);
    }
}
