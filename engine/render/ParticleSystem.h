#pragma once
// A particle effect: emits billboard particles from its object's position and moves them on the CPU each
// frame. A renderer draws `particles()` later; where nothing draws (headless runs) they stand still.
#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace engine {

class ParticleSystem : public Component {
  public:
    struct Particle {
        Vec3 position{0.0f};  // world space
        Vec3 velocity{0.0f};
        Vec4 color{1.0f};
        float size = 1.0f;
        float age = 0.0f;
        float lifetime = 1.0f;
    };

    // Authored parameters.
    /// Seconds one emission cycle lasts; emission stops after it unless `loop`.
    float duration = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    Vec4 startColor{1.0f};
    float startSize = 1.0f;
    float startLifetime = 1.0f;
    float startSpeed = 1.0f;
    /// Particles emitted per second while playing.
    float rateOverTime = 10.0f;
    size_t maxParticles = 100;
    /// Acceleration applied to every particle (world units per second squared).
    Vec3 gravity{0.0f};

    /// Starts (or restarts) the emission cycle; live particles stay.
    void Play();
    /// Stops emitting; live particles play out, or vanish at once with `clear`.
    void Stop(bool clear = false);
    /// Emits `count` particles now (up to maxParticles), playing or not.
    void Emit(int count);
    void Clear() { _particles.clear(); }

    /// True between Play and Stop (or the end of a non-looping cycle).
    bool isPlaying() const { return _playing; }
    /// True while playing or while any particle is alive.
    bool IsAlive() const { return _playing || !_particles.empty(); }
    /// Seconds into the current cycle.
    float time() const { return _time; }
    /// The live particles, valid until the next Update or Emit.
    const std::vector<Particle>& particles() const { return _particles; }
    size_t particleCount() const { return _particles.size(); }

    /// Advances by `dt` seconds: ages and moves particles, emits for the elapsed time. Update calls it with
    /// the frame's game time while a renderer draws the scene, and not at all while none does.
    void Simulate(float dt);

  protected:
    void Awake() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class RenderRegistry;  // lists what was enabled before the first frame drawn
    int _slot = -1;
    std::vector<Particle> _particles;
    float _time = 0.0f;
    float _emitDebt = 0.0f;  // fractional particles owed by the rate
    bool _playing = false;
};

}  // namespace engine
