/*
 * Resizes the object's own rect to its minimum or preferred layout size, one axis per call; an
 * Unconstrained axis returns early and keeps the size it has.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"

namespace engine::ui {

void ContentSizeFitter::Fit(Axis axis) {
    const FitMode mode = axis == Axis::Horizontal ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) return;
    RectTransform& rt = RectTransform::Of(gameObject());
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                                : LayoutUtility::GetPreferredSize(rt, axis);
    rt.SetSizeWithCurrentAnchors(axis, size);
}

}  // namespace engine::ui
