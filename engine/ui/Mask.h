#pragma once
// Clipping for scroll views: everything below a mask is drawn and touched only inside the mask's
// rect (its screen bounds, as a scissor rect). Nested masks intersect.
#include "engine/core/Component.h"

namespace engine::ui {

/// Clips the children to this rect; the graphic on the same object is drawn unless showMaskGraphic is off.
class Mask : public Component {
  public:
    bool showMaskGraphic = true;
};

/// Clips the children to this rect; needs no graphic.
class RectMask2D : public Component {};

}  // namespace engine::ui
