#pragma once
// Lines and glyph positions of a label, from real font metrics. Coordinates: x from the rect's left,
// y downwards from its top, in canvas units.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/ui/Color.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"

namespace engine::ui {

struct TextSettings {
    int fontSize = 36;
    bool bold = false;
    bool richText = true;
    bool wrap = true;       // break lines at the width
    float width = 0;        // the rect's width (used when wrapping and aligning)
    float height = 0;       // the rect's height (used when aligning and truncating)
    bool truncate = false;  // drop lines that do not fit the height
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool operator==(const TextSettings&) const = default;
};

struct PlacedGlyph {
    std::uint32_t codepoint = 0;
    float x = 0;         // pen position
    float baseline = 0;  // from the top, downwards
    int pixelSize = 0;
    bool bold = false;
    std::optional<Color> color;
};

struct TextLine {
    size_t firstGlyph = 0, glyphCount = 0;
    float width = 0, top = 0, height = 0;
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    std::vector<TextLine> lines;
    float width = 0;   // widest line
    float height = 0;  // all lines, before truncation
    bool fits = true;  // every line fits the height (and, unwrapped, the width)
};

/// Lays out `text` (markup when settings.richText).
TextLayoutResult LayoutText(std::string_view text, const TextSettings& settings);
/// Decodes UTF-8; bad bytes become U+FFFD.
std::vector<std::uint32_t> DecodeUtf8(std::string_view text);

}  // namespace engine::ui
