#pragma once
// A breakable decoration: when the vehicle drives through it, it switches to its broken look and leaves
// a short spark effect. Weapons do not hit it (it is not an IDamageable).
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

class SimpleDamageables : public engine::Component {
  public:
    static constexpr const char* kCarTag = "Car";
    /// Game seconds the spark effect stays.
    static constexpr float kEffectLifetime = 4.0f;
    /// Height of the effect above the decoration.
    static constexpr float kEffectHeight = 1.0f;

    engine::Ref<engine::Collider> decorCollider;
    engine::Ref<engine::GameObject> graphics;
    engine::Ref<engine::GameObject> destroyedGraphics;
    engine::Prefab electricExplostion;

    void OnTriggerEnter(engine::Collider& other) override;
};
