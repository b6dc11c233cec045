/*
 * Works out an object's layout size by scanning its components and keeping one provider's answer
 * for the axis and kind of size asked for. GetPreferredSize builds on GetMinSize, while min and
 * flexible fall back to 0 when no provider sets them. Nothing is cached here, so a layout group's
 * answer is only as fresh as its last CalculateLayoutInput call for that axis.
 */
#include "engine/ui/LayoutElement.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/UiCast.h"

namespace engine::ui {

namespace {
enum class Kind { Min, Preferred, Flexible };

float Read(const ILayoutElement& e, Axis axis, Kind kind) {
    const bool h = axis == Axis::Horizontal;
    switch (kind) {
        case Kind::Min:
            return h ? e.minWidth() : e.minHeight();
        case Kind::Preferred:
            return h ? e.preferredWidth() : e.preferredHeight();
        case Kind::Flexible:
            return h ? e.flexibleWidth() : e.flexibleHeight();
    }
    return -1.0f;
}

// The highest-priority provider that sets the value wins; among equals the largest value.
float Query(const RectTransform& rt, Axis axis, Kind kind, float fallback) {
    float value = fallback;
    int best = -1000000;
    for (const auto& c : rt.gameObject().components()) {
        if (!c->isActiveAndEnabled()) continue;
        const ILayoutElement* element = UiCast<ILayoutElement>(c.get());
        if (!element) continue;
        const float v = Read(*element, axis, kind);
        // Unset values drop out before priorities are compared. With a text at priority 0
        // preferring 80 and a LayoutElement at priority 1, the result is 80 while the
        // LayoutElement holds -1, but 50 once it holds 50.
        if (v < 0.0f) continue;
        const int p = element->layoutPriority();
        if (p > best) {
            best = p;
            value = v;
        } else if (p == best) {
            value = std::max(value, v);
        }
    }
    return value;
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rt, Axis axis) {
    return Query(rt, axis, Kind::Min, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rt, Axis axis) {
    // Min and preferred may come from different providers, so a min of 120 lifts a preferred 80 to
    // 120.
    return std::max(GetMinSize(rt, axis), Query(rt, axis, Kind::Preferred, 0.0f));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rt, Axis axis) {
    return Query(rt, axis, Kind::Flexible, 0.0f);
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rt) {
    // Asked for every child of every layout group on each pass: no list of the components is made.
    for (const auto& c : rt.gameObject().components()) {
        const LayoutElement* e = UiCast<LayoutElement>(c.get());
        if (e && !c->IsDestroyRequested() && e->isActiveAndEnabled() && e->ignoreLayout) return true;
    }
    return false;
}

}  // namespace engine::ui
