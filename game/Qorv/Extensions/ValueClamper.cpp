#include "game/Qorv/Extensions/ValueClamper.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TextFormat.h"

namespace Qorv {

const std::array<const char*, 28> ValueClamper::exes{"",  "K", "M", "T", "D", "E", "F", "G",  "H", "I",
                                                     "J", "K", "L", "M", "N", "O", "P", "Q",  "R", "S",
                                                     "T", "U", "V", "W", "X", "Y", "Z", "IDK"};

namespace {

void TrimTrailing(std::string& text, char c) {
    while (!text.empty() && text.back() == c) text.pop_back();
}

// The first `count` characters of `full`; when `full` is a fraction, its trailing zeros and then its
// trailing point are cut from what is kept.
std::string Shorten(const std::string& full, int count) {
    std::string kept = full.substr(0, static_cast<size_t>(std::max(count, 0)));
    if (full.find('.') != std::string::npos) {
        TrimTrailing(kept, ValueClamper::trim[0]);
        TrimTrailing(kept, ValueClamper::trim[1]);
    }
    return kept;
}

constexpr int kShortDigits = 4;

}  // namespace

std::string ValueClamper::ClamValue(float value, int numberCount) {
    if (value < 1000.0f) return Shorten(engine::ToText(value), kShortDigits);

    const double whole = std::nearbyint(static_cast<double>(value));  // default rounding: halves to even
    int digits = 1;
    for (double bound = 10.0; whole >= bound; bound *= 10.0) ++digits;
    const int group = std::min((digits - 1) / 3, static_cast<int>(exes.size()) - 1);
    const float scaled = static_cast<float>(whole / std::pow(10.0, 3 * group));
    return Shorten(engine::ToText(scaled), numberCount) + exes[static_cast<size_t>(group)];
}

}  // namespace Qorv
