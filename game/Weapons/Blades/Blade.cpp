/*
 * Hurts damageables on contact and slides the blade in its parent's local space, so the parent can
 * turn while a slide runs without disturbing it.
 */
#include "game/Weapons/Blades/Blade.h"

#include <algorithm>

#include "game/Damageable/IDamageable.h"

void Blade::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Damageable")) return;
    auto* damageable = other.gameObject().GetComponent<IDamageable>();
    if (!damageable) return;
    // A copy per hit: a body part scales the pack it receives, which must not raise the ring's damage.
    DamagePack hit = _damagePack;
    damageable->TakeDamage(hit);
    if (engine::ParticleSystem* effect = hitEffect.Get()) effect->Play();
    hitSound.Play();
}

void Blade::MoveTo(engine::Vec3 target, std::function<void()> completion) {
    // Two slides would both write the local position each frame, so the old one goes first; its
    // completion is then never called.
    if (_move) StopCoroutine(_move);
    _move = StartCoroutine(Move(target, std::move(completion)));
}

engine::Routine Blade::Move(engine::Vec3 target, std::function<void()> completion) {
    const engine::Vec3 start = transform().localPosition();
    float timer = 0.0f;
    while (timer < kMoveSeconds) {
        timer = std::clamp(timer + engine::Time::deltaTime(), 0.0f, kMoveSeconds);
        // Halfway, at 0.225 s, a slide from the centre to 3 units out stands at 1.5.
        transform().SetLocalPosition(start + (target - start) * std::clamp(timer / kMoveSeconds, 0.0f, 1.0f));
        co_await engine::WaitForEndOfFrame();
    }
    // Runs after the end of the frame that reached the target.
    if (completion) completion();
}
