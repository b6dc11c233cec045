#pragma once
// The scene's UI service: knows the canvases, keeps layouts current, and turns the pointer into
// down/up/click/drag/enter/exit calls on the handlers of what it touches. It runs right after input is
// sampled each frame (before any Update), and again after LateUpdate to settle layouts for drawing.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiTraversal.h"

namespace engine::ui {

class Canvas;
class Graphic;

struct RaycastResult {
    GameObject* gameObject = nullptr;  // valid during the frame of the query
    Graphic* graphic = nullptr;
};

class EventSystem : public SceneService {
  public:
    explicit EventSystem(Scene& scene);

    /// The EventSystem of the current engine scene, or nullptr when there is none (no canvas yet).
    static EventSystem* Current();
    /// The EventSystem of `scene`, created on first use.
    static EventSystem& Of(Scene& scene);

    /// Distance in screen pixels a press must travel before it becomes a drag.
    float pixelDragThreshold = 10.0f;

    void RegisterCanvas(Canvas& canvas);
    void UnregisterCanvas(Canvas& canvas);
    /// Live canvases in registration order.
    std::vector<Canvas*> canvases() const;

    /// Graphics under `screenPoint` that take touches, topmost first.
    std::vector<RaycastResult> RaycastAll(Vec2 screenPoint) const;
    /// The topmost touch-taking object under `screenPoint`, or nullptr.
    GameObject* RaycastTop(Vec2 screenPoint) const;
    /// Whether the pointer is over a UI object that takes touches (so world input should ignore it).
    bool IsPointerOverGameObject() const;

    /// Lays out every canvas now (layout groups, content size fitters).
    void UpdateLayouts();
    /// This frame's UI draw list (window pixels); valid until the next call. From the first call on the
    /// hover is kept current every frame; before it (and in runs that never draw) the hover, a look,
    /// is judged only when a submit key goes down.
    const UiDrawList& BuildDrawList();

    /// The pointer as the handlers last saw it.
    const PointerEventData& pointer() const { return _pointer; }

    void BeginFrame() override;
    void AfterLateUpdate() override;

  private:
    void LiveCanvases(std::vector<Canvas*>& out) const;
    void ProcessPointer();
    void UpdateHover(GameObject* hit);
    void Press(Vec2 position);
    void Move(Vec2 position);
    void Release(Vec2 position);

    std::vector<Ref<Canvas>> _canvases;
    PointerEventData _pointer;
    bool _pressed = false;
    std::vector<Ref<GameObject>> _hovered;
    std::vector<Ref<GameObject>> _hoverSpare;
    UiDrawList _drawList;
    // Kept between frames so the per-frame walks reuse their storage.
    std::vector<Canvas*> _layoutCanvases;
    mutable std::vector<Canvas*> _hitCanvases;
    mutable std::vector<UiItem> _hitItems;
    mutable bool _hitTesting = false;
    bool _drawn = false;  // a draw list was built: someone sees the hover's looks
};

/// Whether the pointer is over touch-taking UI in the current scene (false when it has no UI).
bool IsPointerOverUi();

/// A renderer source that draws the current scene's UI (an empty list when the scene has none).
UiSource MakeUiSource();

}  // namespace engine::ui
