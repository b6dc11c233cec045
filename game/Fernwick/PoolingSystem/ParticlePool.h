#pragma once
// A pooled particle effect. Unlike a plain copy it returns to its pool while still active (when its
// effect finishes), so the effect can play out; a copy is available from the moment it is made.
#include "engine/core/Core.h"
#include "engine/render/ParticleSystem.h"
#include "game/Fernwick/PoolingSystem/PooledMonobehaviour.h"

namespace Fernwick {

class Pool;

class ParticlePool : public PooledMonobehaviour {
  public:
    /// Takes a copy of `effect` (its root must carry a ParticlePool), activates it, sets its local scale
    /// to `size` on all axes and its local position to `pos`, plays it and, with `Auto`, schedules its
    /// Finish after ParticleDuration. Valid until the copy is destroyed; nullptr when none can be made.
    static ParticlePool* Play(const PoolTemplate& effect, engine::Vec3 pos, float size, bool Auto);

    /// Returns the copy at once: a new copy is available without being deactivated.
    void ObjectInitiated() override;
    /// Finish() after ParticleDuration seconds of game time (while the copy stays active).
    void CountDown();
    /// Stops the effect and returns the copy to its pool; the copy stays active.
    void Finish();
    /// Moves under `target` at local zero, no rotation, unit scale.
    void Attach(engine::Transform& target);
    /// Points the copy's forward axis along `Direction`.
    void SetForward(engine::Vec3 Direction);
    /// CountDown(), then plays the effect.
    void PlayOneTimeUse();

    /// The effect to play; found on the copy's own object (or below it) when not set.
    engine::Ref<engine::ParticleSystem> Particle;
    /// Seconds until Finish after CountDown.
    float ParticleDuration = 1.0f;

  protected:
    void Awake() override;
    /// Nothing: a particle copy returns only through Finish.
    void OnDisable() override {}

  private:
    engine::Routine FinishAfterDuration();
    engine::ParticleSystem* Effect();

    engine::RoutineHandle _countDown;
};

}  // namespace Fernwick
