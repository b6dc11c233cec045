#pragma once
// The few widget shapes the hostage screens are made of (the run's rescue counter, the military-base
// page): placed rects, labels, images and buttons, all on the 1080x1920 reference canvas.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/ui/Ui.h"

namespace hostage_ui {

/// A child UI object anchored (and pivoted) at `anchor`, at `position`, of `size`.
engine::GameObject& Placed(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                           engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);
/// A label filling `object`; never a raycast target.
engine::ui::Text& Label(engine::GameObject& object, const std::string& text, int fontSize,
                        engine::ui::Color color,
                        engine::ui::TextAnchor alignment = engine::ui::TextAnchor::MiddleCenter);
/// An image on `object` (sliced when the sprite is "roundedRect").
engine::ui::Image& Picture(engine::GameObject& object, const std::string& sprite, engine::ui::Color color,
                           bool raycastTarget = false);

}  // namespace hostage_ui
