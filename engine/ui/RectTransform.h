#pragma once
// Rectangle layout of a UI object inside its parent's rectangle. Every UI object carries one.
// Canvas units: the root canvas is referenceResolution-sized after scaling, origin bottom-left, y up.
// Screen pixels: window pixels, origin bottom-left (the space of InputSystem pointers).
#include <array>
#include <optional>
#include <string>

#include <glm/mat3x3.hpp>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace engine {
class Scene;
}

namespace engine::ui {

class Canvas;

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vec2 size() const { return {width, height}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    static Rect MinMax(Vec2 lo, Vec2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }
    /// The overlap of two rects (zero-sized when they do not overlap).
    static Rect Intersect(const Rect& a, const Rect& b);
    bool operator==(const Rect&) const = default;
};

enum class Axis { Horizontal = 0, Vertical = 1 };
enum class Edge { Left, Right, Top, Bottom };

class RectTransform : public Component {
  public:
    // Anchors are fractions of the parent rect; the pivot is a fraction of this rect.
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    /// Pivot position relative to the anchor reference point, in canvas units.
    Vec2 anchoredPosition{0.0f};
    /// Size minus the distance between the anchors, in canvas units.
    Vec2 sizeDelta{100.0f, 100.0f};

    /// Lower-left corner relative to the lower-left anchor, and the upper-right one relative to its anchor.
    Vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vec2 offsetMax() const { return anchoredPosition + sizeDelta * (Vec2(1.0f) - pivot); }
    void SetOffsetMin(Vec2 value);
    void SetOffsetMax(Vec2 value);
    /// Anchors (0,0)-(1,1) with zero offsets: fills the parent.
    void Stretch();

    /// This rect in its own space: the pivot at the origin.
    Rect rect() const;
    /// The parent's RectTransform, or nullptr at the root.
    RectTransform* parentRect() const;
    /// Position of the pivot in the parent's rect space.
    Vec2 localPivotPosition() const;
    /// Maps this rect's space to the parent's (pivot placement, then the Transform's z rotation and scale).
    glm::mat3 LocalToParent() const;
    /// rect(), localPivotPosition() and LocalToParent() given the rect of the parent RectTransform there
    /// is: a walk from the root down knows it already and need not ask every parent again.
    Rect RectWithin(const Rect& parent) const;
    Vec2 PivotWithin(const Rect& parent) const;
    glm::mat3 LocalToParentWithin(const Rect& parent) const;
    /// Maps this rect's space to the root canvas's space (origin bottom-left of the screen).
    glm::mat3 LocalToCanvas() const;
    /// Maps this rect's space to screen pixels.
    glm::mat3 LocalToScreen() const;
    /// Corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> GetWorldCorners() const;
    /// Axis-aligned bounds of the corners in screen pixels.
    Rect ScreenRect() const;
    /// `screenPoint` in this rect's space; nothing when the mapping is degenerate (zero scale).
    std::optional<Vec2> ScreenToLocal(Vec2 screenPoint) const;
    bool ContainsScreenPoint(Vec2 screenPoint) const;

    /// Resizes along `axis` keeping the anchors (sizeDelta becomes size minus the anchor span).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// Anchors to one parent edge and places the rect `inset` units in from it, `size` long.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    /// The topmost canvas above (or on) this object; nullptr when it is not under a canvas.
    Canvas* rootCanvas() const;
    /// Canvas units to screen pixels for this object's root canvas (1 without a canvas).
    float canvasScale() const;

    /// The RectTransform of `object`, added when missing.
    static RectTransform& Of(GameObject& object);
};

/// A new UI object (with a RectTransform) in `scene`, under `parent` when given.
GameObject& CreateUiObject(Scene& scene, std::string name, GameObject* parent = nullptr);

}  // namespace engine::ui
