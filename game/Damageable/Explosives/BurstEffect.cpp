/*
 * Turns a BurstLook into a prefab whose builder sets up one particle system on each copy. The look
 * is captured by value, so the caller's own may go as soon as the prefab is made.
 */
#include "game/Damageable/Explosives/BurstEffect.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

engine::Prefab MakeBurstPrefab(std::string name, const BurstLook& look) {
    return engine::Prefab{std::move(name), [look](engine::GameObject& root) {
                              auto& particles = root.AddComponent<engine::ParticleSystem>();
                              particles.loop = false;
                              particles.startColor = look.color;
                              particles.startSize = look.size;
                              particles.startLifetime = look.lifetime;
                              particles.startSpeed = look.speed;
                              particles.maxParticles = static_cast<size_t>(look.count);
                              particles.gravity = engine::Vec3(0.0f, look.lift, 0.0f);
                              // The whole burst leaves within its first tenth of a second.
                              particles.duration = 0.1f;
                              // Ten times the count per second over 0.1 s gives the count: 60
                              // means 600 a second, so 60 particles, which is also the cap in
                              // maxParticles.
                              particles.rateOverTime = static_cast<float>(look.count) * 10.0f;
                              particles.playOnAwake = true;
                          }};
}
