#pragma once
// The payload of a hit. Attackers fill one and pass it by reference; it is never copied on its way, so
// a body part may scale Damage in place and a blade may reuse one pack for many hits.
#include <functional>

struct DamagePack {
    /// Called by zombies, buildings and explosives on arrival, before their own TakeDamageEvent. May be
    /// empty.
    std::function<void()> HitEvent;
    /// Hit points to subtract.
    float Damage = 0.0f;
    /// Shown by the floating damage number as a critical hit.
    bool IsCritical = false;
    /// How far a zombie is pushed back.
    float KnockbackDistance = 0.0f;
};
