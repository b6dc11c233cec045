/*
 * Turns the device insets into a screen rect and pins the object's anchors to it. SetInsets only
 * stores values that all instances share; they show at the next Apply.
 */
#include "engine/ui/SafeArea.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

namespace {
SafeArea::Insets gInsets;
}  // namespace

void SafeArea::SetInsets(Insets insets) {
    gInsets = insets;
}

SafeArea::Insets SafeArea::insets() {
    return gInsets;
}

Rect SafeScreenRect() {
    const Vec2 size = Canvas::ScreenSize();
    const SafeArea::Insets& in = gInsets;
    const float left = std::clamp(static_cast<float>(in.left), 0.0f, size.x);
    // Each second edge gets only what the first left, so the size never goes negative: width 100
    // with insets 80 and 50 gives 80, 20 and width 0.
    const float right = std::clamp(static_cast<float>(in.right), 0.0f, size.x - left);
    const float bottom = std::clamp(static_cast<float>(in.bottom), 0.0f, size.y);
    const float top = std::clamp(static_cast<float>(in.top), 0.0f, size.y - bottom);
    return {left, bottom, size.x - left - right, size.y - bottom - top};
}

void SafeArea::Apply() {
    const Vec2 size = Canvas::ScreenSize();
    if (size.x <= 0 || size.y <= 0) return;
    const Rect safe = SafeScreenRect();
    RectTransform& rt = RectTransform::Of(gameObject());
    rt.anchorMin = safe.min() / size;
    rt.anchorMax = safe.max() / size;
    rt.anchoredPosition = Vec2(0.0f);
    rt.sizeDelta = Vec2(0.0f);
}

}  // namespace engine::ui
