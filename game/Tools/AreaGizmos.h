#pragma once
// A box marker for laying out areas: its scale at its position, in `color`. Drawn only by the debug
// overlay (SetOverlay), never in play.
#include <array>

#include "engine/core/Core.h"

class AreaGizmos : public engine::Component {
  public:
    bool showGizmos = true;
    engine::Vec4 color{0.0f, 1.0f, 0.0f, 0.5f};

    static void SetOverlay(bool on);
    static bool overlay();
    /// True when the overlay is on and this marker asks to be shown.
    bool visible() const { return overlay() && showGizmos; }
    /// The eight corners of the marked box, in world space.
    std::array<engine::Vec3, 8> Corners() const;
};
