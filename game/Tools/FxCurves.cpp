/*
 * Evaluates sorted keys by linear interpolation through one shared template; the callers handle
 * empty key lists, because Sample reads the first key unchecked.
 */
#include "game/Tools/FxCurves.h"

namespace Tools {
namespace {
template <class V>
V Sample(const std::vector<std::pair<float, V>>& keys, float t) {
    if (t <= keys.front().first) return keys.front().second;
    for (size_t i = 1; i < keys.size(); ++i) {
        const auto& [t1, v1] = keys[i];
        // The first key at or past t ends the segment. Two keys at one position make a jump:
        // exactly there the earlier value is returned.
        if (t > t1) continue;
        const auto& [t0, v0] = keys[i - 1];
        const float span = t1 - t0;
        const float f = span > 0.0f ? (t - t0) / span : 1.0f;
        return v0 + (v1 - v0) * f;
    }
    return keys.back().second;
}
}  // namespace

engine::Vec4 ColorGradient::Evaluate(float t) const {
    return _keys.empty() ? engine::Vec4(1.0f) : Sample(_keys, t);
}
float Curve01::Evaluate(float t) const {
    return _keys.empty() ? t : Sample(_keys, t);
}
}  // namespace Tools
