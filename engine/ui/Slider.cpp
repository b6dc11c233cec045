/*
 * Holds a value within a range and shows it through the anchors of the fill and handle. Pointer
 * input becomes a fraction in UpdateFromPointer and then passes through SetNormalizedValue to Set,
 * the single place that clamps, rounds, redraws and notifies.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine::ui {

void Slider::SetValue(float v) {
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    return std::clamp((_value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::Set(float v, bool notify) {
    // The limits are sorted because minValue may be the larger one, which std::clamp does not
    // accept. normalizedValue keeps their order, so with 10 to 0 a value of 2.5 reads as 0.75.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    const bool changed = v != _value;
    _value = v;
    // Redrawn before the event, so listeners see fill and handle already in place.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(v);
}

void Slider::UpdateVisuals() {
    const int a = axis();
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        Vec2 lo = fill->anchorMin, hi = fill->anchorMax;
        // Only the slider's own axis changes. At t = 0.25 the fill spans 0 to 0.25, or 0.75 to 1
        // when reversed.
        lo[a] = reversed() ? 1.0f - t : 0.0f;
        hi[a] = reversed() ? 1.0f : t;
        fill->anchorMin = lo;
        fill->anchorMax = hi;
    }
    if (RectTransform* handle = handleRect.Get()) {
        const float at = reversed() ? 1.0f - t : t;
        handle->anchorMin[a] = at;
        handle->anchorMax[a] = at;
    }
}

// Game code may set min/max or swap the fill between frames; keep the visuals honest.
void Slider::LateUpdate() {
    Selectable::LateUpdate();
    UpdateVisuals();
}

void Slider::UpdateFromPointer(Vec2 screen) {
    RectTransform* area = nullptr;
    // Anchors are fractions of the parent rect, so the pointer is measured in that same rect, the
    // handle's parent first.
    if (RectTransform* h = handleRect.Get()) area = h->parentRect();
    if (!area) {
        if (RectTransform* f = fillRect.Get()) area = f->parentRect();
    }
    if (!area) area = &RectTransform::Of(gameObject());
    const auto local = area->ScreenToLocal(screen);
    if (!local) return;
    const Rect r = area->rect();
    const int a = axis();
    const float size = r.size()[a];
    if (size <= 0) return;
    // With an area 200 wide starting at -100, a pointer at -50 gives 50 / 200 = 0.25, or 0.75 when
    // reversed.
    float t = std::clamp(((*local)[a] - r.min()[a]) / size, 0.0f, 1.0f);
    if (reversed()) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) UpdateFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) UpdateFromPointer(e.position);
}

// A slider reacts from the first pixel of movement, not after the drag threshold.
void Slider::OnInitializePotentialDrag(PointerEventData& e) {
    e.useDragThreshold = false;
}

}  // namespace engine::ui
