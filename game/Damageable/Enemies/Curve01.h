#pragma once
// An easing curve over [0, 1] as authored in content: (time, value) keys joined by straight lines. Before
// the first key and after the last the end values hold; a curve without keys is the identity.
#include <array>
#include <vector>

struct Curve01 {
    std::vector<std::array<float, 2>> keys;

    /// Keys must be in rising time order (the content loaders check it).
    float Evaluate(float t) const {
        if (keys.empty()) return t;
        if (t <= keys.front()[0]) return keys.front()[1];
        for (size_t i = 1; i < keys.size(); ++i) {
            const auto& a = keys[i - 1];
            const auto& b = keys[i];
            if (t <= b[0]) {
                const float span = b[0] - a[0];
                return span <= 0.0f ? b[1] : a[1] + (b[1] - a[1]) * (t - a[0]) / span;
            }
        }
        return keys.back()[1];
    }
};
