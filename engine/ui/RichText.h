#pragma once
// Rich-text markup of labels: <color=red>, <color=#RRGGBB> / #RRGGBBAA, <size=45>, <b>, <i>, nested.
// A tag it does not know, a closing tag with nothing open and a malformed tag are shown as typed; a tag
// left open applies to the end of the text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Color.h"

namespace engine::ui {

struct TextStyle {
    std::optional<Color> color;
    std::optional<float> size;
    bool bold = false;
    bool italic = false;
    bool operator==(const TextStyle&) const = default;
};

struct TextRun {
    std::string text;  // UTF-8, tags removed
    TextStyle style;
    bool operator==(const TextRun&) const = default;
};

/// Splits `markup` into runs of equal style (adjacent equal styles merged; no empty runs).
std::vector<TextRun> ParseRichText(std::string_view markup);
/// The text a player would read: the runs' text joined.
std::string StripRichText(std::string_view markup);

}  // namespace engine::ui
