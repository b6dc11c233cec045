#pragma once
// One fire bomb: lobbed on an arc to its landing point, where it turns into a fire patch that burns every
// damageable inside it twice a second until the bomb's time is up (flight included).
#include <utility>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/Damageable/DamagePack.h"
#include "game/Damageable/Enemies/Curve01.h"
#include "game/Triggers/SimpleTrigger.h"
#include "game/Weapons/MissileLauncher/AreaTargetList.h"
#include "game/Weapons/MissileLauncher/WeaponSound.h"

class MolotovProjctile : public engine::Component {
  public:
    static constexpr float kFlightSeconds = 0.7f;
    /// Height of the arc's control point over the midpoint of the throw.
    static constexpr float kArcHeight = 5.0f;
    static constexpr float kTickSeconds = 0.5f;

    // Authored, in this order.
    /// Flight progress (0..1) to path progress.
    Curve01 dropCurve;
    /// The fire patch's volume.
    engine::Ref<SimpleTrigger> trigger;
    /// The spinning bottle.
    engine::Ref<engine::GameObject> graphics;
    /// Hidden in flight, shown on landing (the flames).
    std::vector<engine::Ref<engine::GameObject>> activeOnLanding;
    engine::Ref<engine::ParticleSystem> fireParticle;
    WeaponSound landingSound;

    /// Removes the bomb `duration` seconds from now and flies it to `landingPoint`, where it burns with
    /// `pack` until then.
    void Load(const DamagePack& pack, float duration, engine::Vec3 landingPoint);

    /// Damageables inside the patch, one entry per entering.
    const AreaTargetList& Enemies() const { return _enemies; }
    bool HasLanded() const { return _landed; }
    /// Burn ticks dealt so far.
    int Ticks() const { return _ticks; }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine Fly(engine::Vec3 landingPoint);
    engine::Routine Burn(float duration);
    void OnEnterTrigger(engine::Collider& collider) { _enemies.Enter(collider); }
    void OnExitTrigger(engine::Collider& collider) { _enemies.Exit(collider); }
    void OnEnemyDestroyed(IDamageable* damageable) { _enemies.Remove(damageable); }

    AreaTargetList _enemies{AreaTargetList::Handler::Bind(this, &MolotovProjctile::OnEnemyDestroyed)};
    DamagePack _damagePack;
    float _duration = 0.0f;
    bool _landed = false;
    int _ticks = 0;
    // Each with its component's id: a tick asks of each whether it is still listed, and a cast per
    // entry per target was a cost that grew with the square of a crowd in the flames.
    std::vector<std::pair<IDamageable*, engine::ObjectId>> _burning;
};
