/*
 * Plays a pooled particle effect. Play takes a copy from the template, places it and starts it;
 * with Auto set, a coroutine waits ParticleDuration seconds and then Finish stops the effect and
 * calls OnDestroyEvent. Without Auto, the copy runs until its holder calls CountDown or Finish.
 */
#include "game/Fernwick/PoolingSystem/ParticlePool.h"

#include "game/Fernwick/PoolingSystem/Pool.h"

namespace Fernwick {

ParticlePool* ParticlePool::Play(const PoolTemplate& effect, engine::Vec3 pos, float size, bool Auto) {
    PooledMonobehaviour* taken = effect.Get(true);
    auto* copy = dynamic_cast<ParticlePool*>(taken);
    if (!copy) {
        // Only a copy of the wrong type is logged; when Get gives nothing, the caller just
        // receives null.
        if (taken) {
            engine::Log::Error("ParticlePool::Play: template '{}' has no ParticlePool on its root",
                               effect.name());
        }
        return nullptr;
    }
    copy->transform().SetLocalScale(engine::Vec3(size));
    copy->transform().SetLocalPosition(pos);
    if (engine::ParticleSystem* particle = copy->Effect()) particle->Play();
    if (Auto) copy->CountDown();
    return copy;
}

void ParticlePool::Awake() {
    if (!Particle) Particle = gameObject().GetComponentInChildren<engine::ParticleSystem>(true);
}

void ParticlePool::ObjectInitiated() {
    if (OnDestroyEvent) OnDestroyEvent();
}

void ParticlePool::CountDown() {
    // An older countdown would end the new play early: with a duration of 2 s and a restart at 1.5
    // s, Finish would come at 2 s instead of 3.5 s.
    if (IsRunning(_countDown)) StopCoroutine(_countDown);
    _countDown = StartCoroutine(FinishAfterDuration());
}

engine::Routine ParticlePool::FinishAfterDuration() {
    co_await engine::WaitForSeconds(ParticleDuration);
    Finish();
}

void ParticlePool::Finish() {
    if (engine::ParticleSystem* particle = Effect()) particle->Stop();
    if (OnDestroyEvent) OnDestroyEvent();
}

void ParticlePool::Attach(engine::Transform& target) {
    transform().SetParent(&target, false);
    // The local values are relative to the parent, so they are reset after SetParent.
    transform().SetLocalPosition(engine::Vec3(0.0f));
    transform().SetLocalRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    transform().SetLocalScale(engine::Vec3(1.0f));
}

void ParticlePool::SetForward(engine::Vec3 Direction) {
    transform().SetForward(Direction);
}

void ParticlePool::PlayOneTimeUse() {
    CountDown();
    if (engine::ParticleSystem* particle = Effect()) particle->Play();
}

engine::ParticleSystem* ParticlePool::Effect() {
    // Searches again whenever Particle is empty, so it also works before Awake has run. The result
    // can still be null, which the callers here check.
    if (!Particle) Particle = gameObject().GetComponentInChildren<engine::ParticleSystem>(true);
    return Particle.Get();
}

}  // namespace Fernwick
