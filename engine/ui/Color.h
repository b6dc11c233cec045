#pragma once
// Linear RGBA colour with components in [0, 1], as widgets store and tint it.
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine::ui {

struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    /// From 8-bit channels.
    static constexpr Color Bytes(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                                 std::uint8_t alpha = 255) {
        return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
    }
    /// "#RRGGBB" or "#RRGGBBAA" (the '#' optional); nothing for anything else.
    static std::optional<Color> FromHex(std::string_view text);
    /// A rich-text colour name ("red", "grey", "orange", ...), case-insensitive; nothing when unknown.
    static std::optional<Color> FromName(std::string_view name);
    static Color Lerp(Color from, Color to, float t);

    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    bool operator==(const Color&) const = default;
    /// One channel as a byte, clamped and rounded.
    static std::uint8_t ToByte(float channel);
};

}  // namespace engine::ui
