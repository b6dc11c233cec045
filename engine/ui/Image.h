#pragma once
// A tinted sprite from the procedural atlas (or a plain rectangle), drawn whole, nine-sliced or
// partly filled.
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"

namespace engine::ui {

struct Sprite;

class Image : public Graphic, public ILayoutElement {
  public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Fill origins per method: Horizontal 0 left / 1 right; Vertical 0 bottom / 1 top;
    // Radial360 0 bottom, 1 right, 2 top, 3 left.
    enum Origin { kOriginLeft = 0, kOriginRight = 1, kOriginBottom = 0, kOriginTop = 1 };
    enum RadialOrigin { kRadialBottom = 0, kRadialRight = 1, kRadialTop = 2, kRadialLeft = 3 };

    /// A sprite name of the atlas; empty = a plain rectangle. Unknown names draw a plain rectangle and warn
    /// once.
    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    /// Fraction shown, 0..1 (clamped when drawn).
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    /// Sliced: draw the centre patch.
    bool fillCenter = true;
    /// Simple and filled: fit the sprite's aspect inside the rect, placed by the pivot.
    bool preserveAspect = false;
    /// Sliced: borders shrink as this grows.
    float pixelsPerUnitMultiplier = 1.0f;

    /// Sizes the rect to the sprite's pixel size.
    void SetNativeSize();
    /// The atlas sprite for `sprite`, or nullptr for a plain rectangle.
    const Sprite* activeSprite() const;

    void PopulateMesh(UiMesh& mesh) const override;
    float preferredWidth() const override;
    float preferredHeight() const override;
};

}  // namespace engine::ui
