/*
 * Resolves an "icon:<name>" sprite by a linear search of a fixed table and returns a copy of the
 * row, whose string views point at literals. A sprite without the prefix and an unknown name both
 * give nullopt, so a caller that must tell them apart also asks IsIconSprite.
 */
#include "engine/ui/Icons.h"

#include <array>

namespace engine::ui {

namespace {
// Code points of the Material Icons font; the stand-ins keep each icon's meaning (on and off included)
// when the font is missing.
constexpr std::array kIcons{
    IconInfo{"settings", 0xe8b8, "ring"},      IconInfo{"home", 0xe88a, "circle"},
    IconInfo{"volume_up", 0xe050, "check"},    IconInfo{"volume_off", 0xe04f, "cross"},
    IconInfo{"vibration", 0xe62d, "check"},    IconInfo{"mobile_off", 0xe201, "cross"},
    IconInfo{"music_note", 0xe405, "check"},   IconInfo{"music_off", 0xe440, "cross"},
    IconInfo{"pause", 0xe034, "white"},        IconInfo{"play_arrow", 0xe037, "triangle"},
    IconInfo{"storefront", 0xea12, "heart"},   IconInfo{"build", 0xe869, "triangle"},
    IconInfo{"star", 0xe838, "star"},          IconInfo{"military_tech", 0xea3f, "check"},
    IconInfo{"lock", 0xe897, "lock"},          IconInfo{"monetization_on", 0xe263, "circle"},
    IconInfo{"chevron_left", 0xe5cb, "arrow"}, IconInfo{"chevron_right", 0xe5cc, "arrow"},
    IconInfo{"close", 0xe5cd, "cross"},        IconInfo{"arrow_back", 0xe5c4, "arrow"},
};
}  // namespace

std::optional<IconInfo> FindIcon(std::string_view sprite) {
    if (!IsIconSprite(sprite)) return std::nullopt;
    // The prefix test above guarantees that the string is long enough for this cut. A bare "icon:"
    // leaves an empty name, which matches no row.
    const std::string_view name = sprite.substr(kIconPrefix.size());
    for (const IconInfo& icon : kIcons) {
        if (icon.name == name) return icon;
    }
    return std::nullopt;
}

}  // namespace engine::ui
