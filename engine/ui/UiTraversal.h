#pragma once
// The drawing order of a scene's UI, shared by drawing and hit testing: canvas groups sorted by
// sorting layer, then sorting order, then registration; inside a group, depth-first hierarchy order.
#include <vector>

#include <glm/mat3x3.hpp>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

class Canvas;
class Graphic;

struct UiItem {
    Graphic* graphic = nullptr;  // valid for the frame the list was made in
    glm::mat3 localToScreen{1.0f};
    Rect rect;  // the graphic's own rect space
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool drawn = true;  // false for a mask's hidden graphic (still touchable)
    bool clipped = false;
    Rect clip;  // screen pixels, when clipped
};

/// The screen-pixel bounds of `rect` (in a graphic's own space) under `localToScreen`.
Rect ScreenBounds(const glm::mat3& localToScreen, const Rect& rect);

/// Every enabled graphic under the active root canvases of `canvases`, bottom first.
std::vector<UiItem> CollectUiItems(const std::vector<Canvas*>& canvases);
/// The same into `out`, whose storage is reused (for walks made every frame).
void CollectUiItems(const std::vector<Canvas*>& canvases, std::vector<UiItem>& out);

}  // namespace engine::ui
