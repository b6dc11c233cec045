#pragma once
// Base of everything a canvas draws and hit-tests (images, text, touch blockers).
#include "engine/core/Component.h"
#include "engine/ui/Color.h"
#include "engine/ui/UiMesh.h"

namespace engine::ui {

class Canvas;
class RectTransform;
struct Rect;

class Graphic : public Component {
  public:
    Color color = Color::White();
    /// Whether touches stop at this graphic (and go to the handlers on it and above it).
    bool raycastTarget = true;

    RectTransform& rectTransform() const;
    /// The nearest canvas at or above this object, or nullptr.
    Canvas* canvas() const;

    /// Appends this graphic's triangles, in its rect space, with colours already tinted.
    virtual void PopulateMesh(UiMesh& mesh) const = 0;
    /// Whether a point of this rect's space counts as a hit (the rect itself already passed).
    virtual bool IsRaycastLocationValid(Vec2 /*localPoint*/) const { return true; }

    /// A multiplier over `color` that transitions (button tints) drive without touching `color`.
    Color tint() const { return _tint; }
    void SetTint(Color tint) { _tint = tint; }
    /// color times the tint.
    Color effectiveColor() const { return color * _tint; }

  private:
    Color _tint = Color::White();
};

}  // namespace engine::ui
