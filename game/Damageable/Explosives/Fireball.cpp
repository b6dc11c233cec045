/*
 * Plays the blast as one coroutine started on enable: the scale eases from almost nothing up to
 * `size`, holds, then shrinks while the object drifts upward, and the object finally switches
 * itself off. The smoke is a separate instance with its own timed destruction, so it outlasts the
 * roughly 0.75 seconds that the default durations add up to.
 */
#include "game/Damageable/Explosives/Fireball.h"

#include <algorithm>

#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void Fireball::OnEnable() {
    transform().SetLocalScale(engine::Vec3(1e-3f));
    if (smoke.build) {
        engine::Destroy(engine::Instantiate(smoke, transform().position(), glm::identity<engine::Quat>()),
                        kSmokeLifetime);
    }
    StartCoroutine(Burn());
}

engine::Routine Fireball::Burn() {
    // Fast out, slow down: a blast, not a balloon.
    for (float timer = 0.0f; timer < growDuration;) {
        // Clamping makes the last step land exactly on growDuration, so the ratio ends at 1 and
        // the loop stops. A zero duration skips the loop and with it the division.
        timer = std::min(timer + engine::Time::deltaTime(), growDuration);
        const float s = size * engine::ApplyEase(engine::Ease::OutQuad, timer / growDuration);
        // The floor keeps the scale above zero, which would leave the transform without an
        // inverse.
        transform().SetLocalScale(engine::Vec3(std::max(s, 1e-3f)));
        co_await engine::WaitForEndOfFrame();
    }
    co_await engine::WaitForSeconds(holdDuration);
    for (float timer = 0.0f; timer < fadeDuration;) {
        timer = std::min(timer + engine::Time::deltaTime(), fadeDuration);
        // It burns down and drifts up as the heat rises.
        const float s = size * (1.0f - engine::ApplyEase(engine::Ease::InQuad, timer / fadeDuration));
        transform().SetLocalScale(engine::Vec3(std::max(s, 1e-3f)));
        transform().SetPosition(transform().position() +
                                engine::Vec3(0.0f, engine::Time::deltaTime() * 1.5f, 0.0f));
        co_await engine::WaitForEndOfFrame();
    }
    gameObject().SetActive(false);
}
