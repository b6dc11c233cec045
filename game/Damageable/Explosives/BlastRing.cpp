/*
 * Plays an explosion's ring and its haptic pulses as two coroutines that Play starts together,
 * neither waiting for the other.
 */
#include "game/Damageable/Explosives/BlastRing.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/haptics/Haptics.h"

void BlastRing::Play(float diameter) {
    StartCoroutine(Grow(diameter));
    StartCoroutine(Pulses());
}

engine::Routine BlastRing::Grow(float diameter) {
    float timer = 0.0f;
    while (timer < growDuration) {
        // The clamp makes the last step land exactly on the full diameter, however long the frame.
        timer = std::min(timer + engine::Time::deltaTime(), growDuration);
        const float s = diameter * (growDuration > 0.0f ? timer / growDuration : 1.0f);
        transform().SetLocalScale({std::max(s, 1e-3f), 1.0f, std::max(s, 1e-3f)});
        co_await engine::WaitForEndOfFrame();
    }
    co_await engine::WaitForSeconds(holdDuration);
    gameObject().SetActive(false);
}

engine::Routine BlastRing::Pulses() {
    for (int i = 0; i < kPulses; ++i) {
        // No wait before the first pulse, so they fall at about 0, 0.05 and 0.1 s.
        if (i > 0) co_await engine::WaitForSeconds(kPulseGap);
        engine::Haptics::Medium();
        ++_pulses;
    }
}
