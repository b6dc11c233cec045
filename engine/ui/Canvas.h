#pragma once
// The root of a UI tree (screen-space overlay), or a nested canvas that may draw on its own layer.
// A root canvas scales the reference resolution to the window as its CanvasScaler says (Expand, the
// smaller ratio, without one); matchWidthOrHeight serves CanvasScaler's MatchWidthOrHeight mode.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace engine::ui {

enum class RenderMode { ScreenSpaceOverlay };

class Canvas : public Component {
  public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.5f;
    /// Nested canvases only: draw (and take touches) on this canvas's own layer and order.
    bool overrideSorting = false;
    int sortingOrder = 0;
    int sortingLayerID = 0;

    std::string sortingLayerName() const;
    /// Unknown names log a warning and select "Default".
    void SetSortingLayerName(std::string_view name);

    /// True when no canvas sits above this one.
    bool isRootCanvas() const;
    /// The topmost canvas at or above this one.
    Canvas& rootCanvas();
    /// True for root canvases and nested ones with overrideSorting: they start their own draw group.
    bool drawsOwnGroup() const { return isRootCanvas() || overrideSorting; }

    /// Canvas units to screen pixels (taken from the root canvas for nested ones).
    float scaleFactor() const;
    /// The root canvas's size in canvas units for the current window.
    Vec2 canvasSize() const;

    /// Window size in pixels as the UI sees it (the InputSystem's, or the reference 1080x1920 without one).
    static Vec2 ScreenSize();
    /// The scale a root canvas with these settings gets on a `screen`-sized window.
    static float ScaleFor(Vec2 screen, Vec2 referenceResolution, float matchWidthOrHeight);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

/// Marks a canvas as receiving touches. Hit testing covers every canvas; the marker is kept so code that
/// lifts an object above an overlay can record and restore exactly what the object had.
class GraphicRaycaster : public Component {};

}  // namespace engine::ui
