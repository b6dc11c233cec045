#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
    gameObject().scene().Service<RenderRegistry>().particleSystems.Add(*this, _slot);
}

void ParticleSystem::OnDisable() {
    gameObject().scene().Service<RenderRegistry>().particleSystems.Remove(_slot);
}

void ParticleSystem::Play() {
    _playing = true;
    _time = 0.0f;
    _emitDebt = 0.0f;
}

void ParticleSystem::Stop(bool clear) {
    _playing = false;
    if (clear) _particles.clear();
}

void ParticleSystem::Emit(int count) {
    // Directions are cosmetic: drawing them must never change a run's outcome.
    RandomStream& random = Random::Cosmetic();
    const Vec3 origin = transform().position();
    for (int i = 0; i < count && _particles.size() < maxParticles; ++i) {
        Vec3 direction = random.InsideUnitSphere();
        const float length =
            std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
        direction = length > 1e-6f ? direction / length : kUp;
        Particle p;
        p.position = origin;
        p.velocity = direction * startSpeed;
        p.color = startColor;
        p.size = startSize;
        p.lifetime = std::max(startLifetime, 0.0f);
        _particles.push_back(p);
    }
}

void ParticleSystem::Update() {
    // Particles are looks only (nothing in a run reads them), so a system that no renderer lists
    // (every one in a headless run) is not moved: what Emit added stays as it was, up to the cap.
    if (_slot < 0) return;
    Simulate(Time::deltaTime());
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    for (Particle& p : _particles) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!_playing) return;
    // Emit only for the part of this step that lies inside the cycle.
    float emitting = dt;
    _time += dt;
    if (!loop && _time >= duration) {
        emitting = std::max(0.0f, dt - (_time - duration));
        _playing = false;
    } else if (loop && duration > 0.0f) {
        _time = std::fmod(_time, duration);
    }
    _emitDebt += std::max(rateOverTime, 0.0f) * emitting;
    const int due = static_cast<int>(_emitDebt);
    _emitDebt -= static_cast<float>(due);
    Emit(due);
}

}  // namespace engine
