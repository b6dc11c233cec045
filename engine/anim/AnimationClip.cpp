/*
 * Holds the pure timing maths behind clips: easing curves, a sampler built from keyframes, and the
 * mapping from growing playback time to a place within the clip. Players wrap the time first and
 * hand the result to each track's sampler, which eases between two neighbouring keys.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

float ApplyEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::OutBack: {
            constexpr float kOvershoot = 1.70158f;
            const float u = t - 1.0f;
            // Runs past 1 before settling: t = 0.5 gives u = -0.5 and a result of about 1.088,
            // while the ends still give 0 and 1.
            return 1.0f + u * u * ((kOvershoot + 1.0f) * u + kOvershoot);
        }
        case Ease::Step:
            return t >= 1.0f ? 1.0f : 0.0f;
    }
    return t;
}

std::function<Vec4(float)> Keys(std::vector<Keyframe> keys) {
    std::sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    return [keys = std::move(keys)](float seconds) -> Vec4 {
        if (keys.empty()) return Vec4(0.0f);
        if (seconds <= keys.front().time) return keys.front().value;
        for (size_t i = 0; i + 1 < keys.size(); ++i) {
            const Keyframe& a = keys[i];
            const Keyframe& b = keys[i + 1];
            // A time exactly on a key belongs to the segment that ends there, so after a Step
            // segment the new value already shows at b.time.
            if (seconds > b.time) continue;
            const float span = b.time - a.time;
            const float t = span > 0.0f ? (seconds - a.time) / span : 1.0f;
            return a.value + (b.value - a.value) * ApplyEase(a.ease, t);
        }
        return keys.back().value;
    };
}

float WrapTime(WrapMode mode, float seconds, float length) {
    if (length <= 0.0f) return 0.0f;
    switch (mode) {
        case WrapMode::Loop:
            return std::fmod(std::max(0.0f, seconds), length);
        case WrapMode::PingPong: {
            const float cycle = std::fmod(std::max(0.0f, seconds), 2.0f * length);
            // Folds the second half back: with length 2, 3 seconds give cycle 3 and a clip time of
            // 1.
            return cycle <= length ? cycle : 2.0f * length - cycle;
        }
        case WrapMode::Default:
        case WrapMode::Once:
        case WrapMode::ClampForever:
            return std::clamp(seconds, 0.0f, length);
    }
    return seconds;
}

}  // namespace engine
