#pragma once
// Brings a shot-down drone to the ground: over crashSeconds of game time it falls to a point near below
// it while spinning two turns and tipping over, then leaves its smoke trail and a smoke burst behind
// (each removed smokeSeconds later), and goes. A drone that was shot down (Hit < 0) grants one
// upgrade menu as it goes.
#include "engine/anim/Animation.h"
#include "engine/core/Core.h"
#include "engine/render/ParticleSystem.h"
#include "game/Damageable/Enemies/Curve01.h"

class IDamageable;
class LevelUpDrone;
class LevelUpDroneHealth;

class LevelUpDroneCrash : public engine::Component {
  public:
    static constexpr const char* kCrashClip = "StartCrashing";

    engine::Ref<LevelUpDrone> drone;
    engine::Ref<LevelUpDroneHealth> droneHealth;
    /// A child of the drone; hidden until the crash.
    engine::Ref<engine::ParticleSystem> smokeTrial;
    /// Copied where the drone lands.
    engine::Prefab smokeExplosion;
    Curve01 speedCurve;
    engine::Ref<engine::Animation> anim;

    float crashSeconds = 1.0f;
    /// Sideways drift: start + (r.x, r.z) × crashSpread for a random r in the unit sphere.
    float crashSpread = 3.0f;
    float smokeSeconds = 4.0f;
    float smokeRise = 0.5f;
    float afterCrashSeconds = 0.1f;

    bool IsCrashing() const { return _crashing; }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void OnDroneDestroyed(IDamageable* damageable);
    engine::Routine Crash();

    engine::Action<IDamageable*> _onDestroyed;
    bool _subscribed = false;
    bool _crashing = false;
};
