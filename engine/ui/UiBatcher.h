#pragma once
// Turns the ordered UI items of a frame into one draw list: vertices in window pixels, consecutive
// triangles with the same texture and clip merged into one command.
#include <vector>

#include "engine/render/UiDrawList.h"
#include "engine/ui/UiTraversal.h"

namespace engine::ui {

class UiBatcher {
  public:
    /// Replaces `out` with the geometry of `items`, drawn in order.
    static void Build(const std::vector<UiItem>& items, UiDrawList& out);
};

}  // namespace engine::ui
