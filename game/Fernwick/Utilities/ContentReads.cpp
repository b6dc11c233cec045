/*
 * Reads colours and vectors from content files. A colour is read as text and then parsed, so a
 * missing key and a malformed value are reported as separate faults. Vectors are read as
 * fixed-size arrays and copied out by component.
 */
#include "game/Fernwick/Utilities/ContentReads.h"

#include <array>
#include <string>

namespace Fernwick {

engine::ui::Color ReadHexColor(const engine::content::Reader& r, std::string_view key) {
    const auto text = r.Require<std::string>(key);
    if (!r.Ok()) return {};
    auto color = engine::ui::Color::FromHex(text);
    if (!color) {
        (void)r.Child(key).Fail("a colour \"#RRGGBB\" or \"#RRGGBBAA\", got '" + text + "'");
        return {};
    }
    return *color;
}

engine::ui::Color ReadHexColor(const engine::content::Reader& r, std::string_view key,
                               engine::ui::Color fallback) {
    // Only an absent key is silent. A key that is present but malformed also yields the fallback,
    // yet still records a fault.
    if (!r.Has(key)) return fallback;
    const auto text = r.Require<std::string>(key);
    if (!r.Ok()) return fallback;
    auto color = engine::ui::Color::FromHex(text);
    if (!color) {
        (void)r.Child(key).Fail("a colour \"#RRGGBB\" or \"#RRGGBBAA\", got '" + text + "'");
        return fallback;
    }
    return *color;
}

engine::Vec2 ReadVec2(const engine::content::Reader& r, std::string_view key) {
    // The array type fixes the expected length at two numbers; ReadVec3 does the same with three.
    const auto v = r.Require<std::array<float, 2>>(key);
    return {v[0], v[1]};
}

engine::Vec3 ReadVec3(const engine::content::Reader& r, std::string_view key) {
    const auto v = r.Require<std::array<float, 3>>(key);
    return {v[0], v[1], v[2]};
}

}  // namespace Fernwick
