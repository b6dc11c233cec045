#pragma once
// Icons by name from the icon font: an Image whose sprite is "icon:<name>" draws that glyph, fitted
// into its rect. Without the icon font (or for a name the table lacks) it draws the icon's stand-in
// atlas shape instead, so a screen never loses a control's picture.
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine::ui {

inline constexpr std::string_view kIconPrefix = "icon:";

struct IconInfo {
    std::string_view name;
    std::uint32_t codepoint = 0;  // in the icon font
    std::string_view fallback;    // an atlas sprite of a like shape
};

/// The icon named after "icon:" in `sprite`, or nothing when `sprite` names no known icon.
std::optional<IconInfo> FindIcon(std::string_view sprite);
/// Whether `sprite` asks for an icon ("icon:..."), known or not.
inline bool IsIconSprite(std::string_view sprite) {
    return sprite.substr(0, kIconPrefix.size()) == kIconPrefix;
}

}  // namespace engine::ui
