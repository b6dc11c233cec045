#pragma once
// The label every screen builder puts on its objects: one line that does not wrap and takes no touches.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace panel_build {

inline engine::ui::Text& AddText(engine::GameObject& object, const std::string& text, int fontSize,
                                 engine::ui::Color color, engine::ui::TextAnchor alignment,
                                 bool bold = false) {
    auto& label = object.AddComponent<engine::ui::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = alignment;
    label.fontStyle = bold ? engine::ui::Text::FontStyle::Bold : engine::ui::Text::FontStyle::Normal;
    label.horizontalOverflow = engine::ui::Text::HorizontalWrapMode::Overflow;
    label.raycastTarget = false;
    return label;
}

}  // namespace panel_build
