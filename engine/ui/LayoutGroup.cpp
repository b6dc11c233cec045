/*
 * Arranges children in a row or column in two steps per axis. CalcAlongAxis gathers the children's
 * sizes into _min, _preferred and _flexible, which the group also reports as its own layout sizes,
 * and SetChildrenAlongAxis then shares out the group's actual rect. The second step reads those
 * stored totals, so the first must have run for the same axis and the same children. Along the
 * arrangement sizes add up; across it the largest child decides.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/UiCast.h"

namespace engine::ui {

namespace {
struct ChildSizes {
    float min = 0, preferred = 0, flexible = 0;
};

ChildSizes SizesOf(const RectTransform& child, Axis axis, bool controlSize, bool forceExpand) {
    ChildSizes s;
    const int i = static_cast<int>(axis);
    if (controlSize) {
        s.min = LayoutUtility::GetMinSize(child, axis);
        s.preferred = LayoutUtility::GetPreferredSize(child, axis);
        s.flexible = LayoutUtility::GetFlexibleSize(child, axis);
    } else {
        // Place gives the child equal anchors on the axis, and with those sizeDelta is the size
        // itself. Min and preferred being equal means such a child's slot never shrinks below its
        // current size.
        s.min = s.preferred = child.sizeDelta[i];
    }
    // A share of at least 1 lets a child without a flexible size of its own take part in the
    // surplus.
    if (forceExpand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

// Vertical positions count downwards from the parent's top edge, so the first child of a column
// ends up highest.
void Place(RectTransform& child, Axis axis, float position, float size) {
    child.SetInsetAndSizeFromParentEdge(axis == Axis::Horizontal ? Edge::Left : Edge::Top, position, size);
}
}  // namespace

const std::vector<RectTransform*>& HorizontalOrVerticalLayoutGroup::Children() {
    // Asked on both axes of both passes of every frame, so the list keeps its storage.
    std::vector<RectTransform*>& out = _children;
    out.clear();
    for (Transform* t : gameObject().transform().children()) {
        GameObject& o = t->gameObject();
        // A child skipped here takes neither a slot nor spacing, and both steps use this same
        // filter, which keeps the totals in line with the children placed.
        if (!o.activeSelf() || o.IsDestroyRequested()) continue;
        RectTransform* rt = UiComponent<RectTransform>(o);
        if (rt && !LayoutUtility::IgnoresLayout(*rt)) out.push_back(rt);
    }
    if (reverseArrangement) std::reverse(out.begin(), out.end());
    return out;
}

float HorizontalOrVerticalLayoutGroup::AlignmentOnAxis(Axis axis) const {
    return axis == Axis::Horizontal ? HorizontalFraction(childAlignment)
                                    : VerticalFractionFromTop(childAlignment);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(Axis axis) {
    const int i = static_cast<int>(axis);
    const bool h = axis == Axis::Horizontal;
    const float pad = h ? padding.left + padding.right : padding.top + padding.bottom;
    const bool control = h ? childControlWidth : childControlHeight;
    const bool expand = h ? childForceExpandWidth : childForceExpandHeight;
    const bool across = _vertical == h;  // this axis runs across the rows/columns
    float totalMin = pad, totalPreferred = pad, totalFlexible = 0;
    const std::vector<RectTransform*>& children = Children();
    for (const RectTransform* child : children) {
        const ChildSizes s = SizesOf(*child, axis, control, expand);
        if (across) {
            // Padding is added to each child before comparing, because the running maximum already
            // starts at the padding. Children of 50 and 80 with padding 10 give 90.
            totalMin = std::max(s.min + pad, totalMin);
            totalPreferred = std::max(s.preferred + pad, totalPreferred);
            totalFlexible = std::max(s.flexible, totalFlexible);
        } else {
            totalMin += s.min + spacing;
            totalPreferred += s.preferred + spacing;
            totalFlexible += s.flexible;
        }
    }
    // The loop added spacing after every child, the last one included. Three children with spacing
    // 10 need 20, not 30; without children nothing was added, so nothing is taken off.
    if (!across && !children.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    _min[i] = totalMin;
    _preferred[i] = std::max(totalMin, totalPreferred);
    _flexible[i] = totalFlexible;
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(Axis axis) {
    const int i = static_cast<int>(axis);
    const bool h = axis == Axis::Horizontal;
    const float size = RectTransform::Of(gameObject()).rect().size()[i];
    const float pad = h ? padding.left + padding.right : padding.top + padding.bottom;
    const float lead = h ? padding.left : padding.top;
    const bool control = h ? childControlWidth : childControlHeight;
    const bool expand = h ? childForceExpandWidth : childForceExpandHeight;
    const bool across = _vertical == h;
    const float alignment = AlignmentOnAxis(axis);
    auto startOffset = [&](float requiredWithoutPadding) {
        // Shifts the content by its share of the free space. With size 200, lead 10, pad 20,
        // content 100 and alignment 0.5, the start is 10 + 80 * 0.5 = 50.
        return lead + (size - (requiredWithoutPadding + pad)) * alignment;
    };
    const std::vector<RectTransform*>& children = Children();

    if (across) {
        const float inner = size - pad;
        for (RectTransform* child : children) {
            const ChildSizes s = SizesOf(*child, axis, control, expand);
            const float required =
                std::clamp(inner, s.min, s.flexible > 0 ? size : std::max(s.min, s.preferred));
            const float start = startOffset(required);
            if (control) {
                Place(*child, axis, start, required);
            } else {
                // The child keeps its size and is aligned inside the space computed for it: 60 in
                // a space of 100 at alignment 0.5 starts 20 further in.
                const float current = child->sizeDelta[i];
                Place(*child, axis, start + (required - current) * alignment, current);
            }
        }
        return;
    }

    float position = lead;
    float flexibleMultiplier = 0.0f;
    // Space beyond the preferred total is either left free, with the whole block aligned in it, or
    // divided by flexible share. With 300 available, 240 preferred and shares adding up to 3, the
    // multiplier is 20, and a child with share 2 grows by 40.
    const float surplus = size - _preferred[i];
    if (surplus > 0) {
        if (_flexible[i] <= 0) {
            position = startOffset(_preferred[i] - pad);
        } else {
            flexibleMultiplier = surplus / _flexible[i];
        }
    }
    // Between the min and preferred totals all children grow by the same fraction. Totals of 100
    // and 200 in a size of 150 give 0.5, so a child with min 40 and preferred 80 gets 60. Equal
    // totals skip the division by zero and leave 0.
    float minMaxLerp = 0.0f;
    if (_min[i] != _preferred[i])
        minMaxLerp = std::clamp((size - _min[i]) / (_preferred[i] - _min[i]), 0.0f, 1.0f);
    for (RectTransform* child : children) {
        const ChildSizes s = SizesOf(*child, axis, control, expand);
        const float childSize = s.min + (s.preferred - s.min) * minMaxLerp + s.flexible * flexibleMultiplier;
        if (control) {
            Place(*child, axis, position, childSize);
        } else {
            const float current = child->sizeDelta[i];
            Place(*child, axis, position + (childSize - current) * alignment, current);
        }
        // Advances by the slot, not by the child's own size, so a child that keeps its size still
        // uses up its full share.
        position += childSize + spacing;
    }
}

}  // namespace engine::ui
