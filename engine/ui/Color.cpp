/*
 * Turns text and 8-bit channels into colours and back. Both parsers report bad input as an empty
 * optional rather than a default colour, and build their results through Bytes, so parsed channels
 * are byte values divided by 255. Lerp and ToByte clamp their inputs, so blending factors or
 * channels outside 0 to 1 do no harm there.
 */
#include "engine/ui/Color.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace engine::ui {

namespace {
// Returns 0 to 15, or -1 for a character that is no hex digit, which FromHex tests before it
// combines two digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct NamedColor {
    std::string_view name;
    Color color;
};

// The names rich text accepts, with the values players of mobile games are used to seeing for them.
constexpr std::array kNamed = {
    NamedColor{"aqua", Color::Bytes(0x00, 0xff, 0xff)},
    NamedColor{"black", Color::Bytes(0x00, 0x00, 0x00)},
    NamedColor{"blue", Color::Bytes(0x00, 0x00, 0xff)},
    NamedColor{"brown", Color::Bytes(0xa5, 0x2a, 0x2a)},
    NamedColor{"cyan", Color::Bytes(0x00, 0xff, 0xff)},
    NamedColor{"darkblue", Color::Bytes(0x00, 0x00, 0xa0)},
    NamedColor{"fuchsia", Color::Bytes(0xff, 0x00, 0xff)},
    NamedColor{"green", Color::Bytes(0x00, 0x80, 0x00)},
    NamedColor{"grey", Color::Bytes(0x80, 0x80, 0x80)},
    NamedColor{"gray", Color::Bytes(0x80, 0x80, 0x80)},
    NamedColor{"lightblue", Color::Bytes(0xad, 0xd8, 0xe6)},
    NamedColor{"lime", Color::Bytes(0x00, 0xff, 0x00)},
    NamedColor{"magenta", Color::Bytes(0xff, 0x00, 0xff)},
    NamedColor{"maroon", Color::Bytes(0x80, 0x00, 0x00)},
    NamedColor{"navy", Color::Bytes(0x00, 0x00, 0x80)},
    NamedColor{"olive", Color::Bytes(0x80, 0x80, 0x00)},
    NamedColor{"orange", Color::Bytes(0xff, 0xa5, 0x00)},
    NamedColor{"purple", Color::Bytes(0x80, 0x00, 0x80)},
    NamedColor{"red", Color::Bytes(0xff, 0x00, 0x00)},
    NamedColor{"silver", Color::Bytes(0xc0, 0xc0, 0xc0)},
    NamedColor{"teal", Color::Bytes(0x00, 0x80, 0x80)},
    NamedColor{"white", Color::Bytes(0xff, 0xff, 0xff)},
    NamedColor{"yellow", Color::Bytes(0xff, 0xff, 0x00)},
};
}  // namespace

std::optional<Color> Color::FromHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    // Alpha starts at 255, so six digits give an opaque colour: "#ff8000" becomes 255, 128, 0,
    // 255. Eight digits overwrite it.
    std::array<std::uint8_t, 4> bytes{0, 0, 0, 255};
    for (size_t i = 0; i < text.size(); i += 2) {
        // The length is 6 or 8 here, so i + 1 stays inside the text.
        const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return Bytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

std::optional<Color> Color::FromName(std::string_view name) {
    for (const auto& n : kNamed) {
        // Equal lengths are what keep n.name[i] in range below.
        if (n.name.size() != name.size()) continue;
        bool same = true;
        for (size_t i = 0; i < name.size() && same; ++i) {
            // The cast is needed because tolower is undefined for negative char values. Only the
            // input is lowered, so entries in kNamed must be lower case to match.
            same = std::tolower(static_cast<unsigned char>(name[i])) == n.name[i];
        }
        if (same) return n.color;
    }
    return std::nullopt;
}

Color Color::Lerp(Color from, Color to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

std::uint8_t Color::ToByte(float channel) {
    // Rounds to the nearest byte instead of truncating: 0.5 * 255 = 127.5 gives 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace engine::ui
