#pragma once
// The explosion: at the explosive's destroyed event the phone shakes, the blast ring and the debris
// are left in the scene (gone 4 s later), the intact look gives way to the wreck, a burst rises, and
// every active damageable tagged "Damageable" within explosionRadius takes deathDamage once (a zombie
// hit through body and head counts once). The vehicle and buildings are spared (not tagged / never
// active); a neighbouring explosive loses one hit, so chains go off in the same frame.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/physics/Layers.h"

class Explosive;
class IDamageable;

class ExplosiveDeath : public engine::Component {
  public:
    static constexpr float kEffectLifetime = 4.0f;

    engine::Ref<Explosive> explosive;
    float deathDamage = 50.0f;
    float explosionRadius = 4.0f;
    engine::Ref<engine::GameObject> completeGraphic;
    engine::Ref<engine::GameObject> destroyedGraphic;
    /// Authored: scaled to 2 x explosionRadius; a BlastRing on it plays the ring and the pulses.
    engine::Ref<engine::GameObject> damageaArea;
    engine::Prefab deathParticle;
    uint32_t damageableLayer = engine::Layers::kAllMask;
    /// Detached to the scene root at the explosion (debris, fire, the ring).
    std::vector<engine::Ref<engine::GameObject>> afterExplosionContent;

    void OnExplosiveDestroyed(IDamageable* damageable);

  protected:
    void Start() override;
    void OnDestroy() override;
};
