#pragma once
// How a root canvas fits its reference resolution to the window. Expand (what a root canvas without a
// scaler does) takes the smaller of the width and height ratios: the canvas is never narrower or shorter
// than the reference, and the extra room of a taller phone or a landscape window goes to the anchors.
// MatchWidthOrHeight blends the two ratios in log space by the canvas's matchWidthOrHeight (0 = match
// width, 1 = match height), which squeezes one axis below the reference on other shapes.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace engine::ui {

enum class ScreenMatchMode { Expand, MatchWidthOrHeight };

class CanvasScaler : public Component {
  public:
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
};

/// The scale a root canvas gets on a `screen`-sized window in `mode`.
float ScaleForMode(ScreenMatchMode mode, Vec2 screen, Vec2 referenceResolution, float matchWidthOrHeight);

}  // namespace engine::ui
