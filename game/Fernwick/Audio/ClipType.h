#pragma once
#include <string_view>

namespace Fernwick {
enum class ClipType { music = 0, sfx = 1 };

/// "music" or "sfx": the name of the pool object of that type.
constexpr std::string_view ClipTypeName(ClipType type) {
    return type == ClipType::music ? "music" : "sfx";
}
}  // namespace Fernwick
