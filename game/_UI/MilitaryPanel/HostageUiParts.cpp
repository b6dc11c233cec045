/*
 * Creates and configures the basic UI pieces that the screen builders combine.
 */
#include "game/_UI/MilitaryPanel/HostageUiParts.h"

namespace hostage_ui {
namespace ui = engine::ui;

engine::GameObject& Placed(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                           engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
    engine::GameObject& object = ui::CreateUiObject(scene, name, &parent);
    auto& rect = ui::RectTransform::Of(object);
    // With both anchors and the pivot on one point, sizeDelta is the real size and the position is
    // measured between matching points: anchor {0.5, 1} with position {0, -40} puts the top edge
    // 40 below the parent's top.
    rect.anchorMin = rect.anchorMax = rect.pivot = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return object;
}

ui::Text& Label(engine::GameObject& object, const std::string& text, int fontSize, ui::Color color,
                ui::TextAnchor alignment) {
    auto& label = object.AddComponent<ui::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = alignment;
    label.fontStyle = ui::Text::FontStyle::Bold;
    label.horizontalOverflow = ui::Text::HorizontalWrapMode::Overflow;
    // Touches pass through the text to the button image behind it.
    label.raycastTarget = false;
    return label;
}

ui::Image& Picture(engine::GameObject& object, const std::string& sprite, ui::Color color,
                   bool raycastTarget) {
    auto& image = object.AddComponent<ui::Image>();
    image.sprite = sprite;
    image.color = color;
    image.raycastTarget = raycastTarget;
    if (sprite == "roundedRect") image.type = ui::Image::Type::Sliced;
    return image;
}

}  // namespace hostage_ui
