/*
 * Keeps the row's x at minus the page index times the view width, reached at once or by easing. A
 * drag writes x directly from the positions noted when it began; release picks a page and hands
 * over to LateUpdate, which eases while _moving is set and otherwise pins the row to _page.
 * Distribute runs before a target x is worked out, because the page width follows the view's
 * current width.
 */
#include "engine/ui/HorizontalScrollSnap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine::ui {

namespace {
constexpr float kSettleDistance = 0.5f;  // canvas units: close enough to sit exactly on the page

float UnscaledNow() {
    return Engine::HasCurrent() ? static_cast<float>(Engine::Current().time().unscaledTime) : 0.0f;
}
// Without a current engine the delta is 0, so easing makes no headway.
float UnscaledDelta() {
    return Engine::HasCurrent() ? Engine::Current().time().unscaledDeltaTime : 0.0f;
}
}  // namespace

RectTransform* HorizontalScrollSnap::Content() const {
    if (RectTransform* c = content.Get()) return c;
    const Transform& t = gameObject().transform();
    return t.childCount() ? t.GetChild(0).gameObject().GetComponent<RectTransform>() : nullptr;
}

// Counts the same children that Distribute lays out, active ones with a RectTransform, so page
// indices and positions agree.
int HorizontalScrollSnap::PageCount() const {
    const RectTransform* c = Content();
    if (!c) return 0;
    int n = 0;
    for (const Transform* t : c->gameObject().transform().children()) {
        if (t->gameObject().activeSelf() && t->gameObject().GetComponent<RectTransform>()) ++n;
    }
    return n;
}

float HorizontalScrollSnap::Distribute() {
    RectTransform* c = Content();
    const Rect view = RectTransform::Of(gameObject()).rect();
    if (!c) return view.width;
    int i = 0;
    for (Transform* t : c->gameObject().transform().children()) {
        if (!t->gameObject().activeSelf()) continue;
        RectTransform* page = t->gameObject().GetComponent<RectTransform>();
        if (!page) continue;
        page->anchorMin = {0.0f, 0.0f};
        page->anchorMax = {0.0f, 1.0f};
        page->pivot = {0.5f, 0.5f};
        page->sizeDelta = {view.width, 0.0f};
        // The index counts laid-out pages, not children, so an inactive child leaves no gap. In a
        // view 400 wide the centres fall at 200, 600 and 1000.
        page->anchoredPosition = {view.width * (static_cast<float>(i) + 0.5f), 0.0f};
        ++i;
    }
    c->anchorMin = {0.0f, 0.0f};
    c->anchorMax = {0.0f, 1.0f};
    c->pivot = {0.0f, 0.5f};
    c->sizeDelta = {view.width * static_cast<float>(i), 0.0f};
    // Only y is reset here; x belongs to dragging and easing.
    c->anchoredPosition.y = 0.0f;
    return view.width;
}

void HorizontalScrollSnap::Start() {
    SetPageImmediate(startingPage);
}

void HorizontalScrollSnap::ChangePage(int page) {
    // With no pages the upper bound is max(0, -1) = 0, which keeps the clamp range valid and gives
    // page 0.
    page = std::clamp(page, 0, std::max(0, PageCount() - 1));
    const bool changed = page != _page;
    _page = page;
    if (changed) onPageChanged.Invoke(page);
}

void HorizontalScrollSnap::GoToPage(int page) {
    ChangePage(page);
    // Set even when the page is unchanged, so a row released off its page eases back instead of
    // jumping there in LateUpdate.
    _moving = true;
}

void HorizontalScrollSnap::SetPageImmediate(int page) {
    ChangePage(page);
    const float width = Distribute();
    if (RectTransform* c = Content()) c->anchoredPosition.x = TargetX(_page, width);
    _moving = false;
}

void HorizontalScrollSnap::OnInitializePotentialDrag(PointerEventData&) {
    _moving = false;
}

void HorizontalScrollSnap::OnBeginDrag(PointerEventData& e) {
    RectTransform* c = Content();
    const auto local = RectTransform::Of(gameObject()).ScreenToLocal(e.position);
    if (!c || !local) return;
    _dragging = true;
    _moving = false;
    // OnDrag works from these two starting values rather than adding up steps, so the damping past
    // the ends is not applied to an already damped position.
    _pointerStartX = local->x;
    _contentStartX = c->anchoredPosition.x;
}

void HorizontalScrollSnap::OnDrag(PointerEventData& e) {
    RectTransform* c = Content();
    const auto local = RectTransform::Of(gameObject()).ScreenToLocal(e.position);
    if (!_dragging || !c || !local) return;
    const float width = Distribute();
    const float lo = TargetX(std::max(0, PageCount() - 1), width), hi = 0.0f;
    // Past the first and last page the row follows at a third of the finger's pace.
    float x = _contentStartX + (local->x - _pointerStartX);
    // With three pages of 400, lo is -800: an x of 90 becomes 30, and -890 becomes -830.
    if (x > hi) x = hi + (x - hi) / 3.0f;
    if (x < lo) x = lo + (x - lo) / 3.0f;
    c->anchoredPosition.x = x;
}

void HorizontalScrollSnap::OnEndDrag(PointerEventData& e) {
    RectTransform* c = Content();
    if (!_dragging || !c) return;
    _dragging = false;
    const float width = Distribute();
    if (width <= 0) return;
    const float moved = c->anchoredPosition.x - _contentStartX;
    // The row moves left as pages advance, hence the minus: x = -610 at width 400 gives 1.525,
    // which rounds to page 2.
    int target = static_cast<int>(std::lround(-c->anchoredPosition.x / width));
    const float elapsed = UnscaledNow() - e.pressTime;
    if (elapsed <= fastSwipeTime && std::abs(moved) >= fastSwipeDistance) {
        // A flick counts from the page where the drag began, so a short one still turns a page
        // that rounding would have returned to. The result may be -1 or past the end; ChangePage
        // clamps it.
        const int from = static_cast<int>(std::lround(-_contentStartX / width));
        target = from + (moved < 0 ? 1 : -1);
    }
    GoToPage(target);
}

void HorizontalScrollSnap::LateUpdate() {
    RectTransform* c = Content();
    if (!c) return;
    const float width = Distribute();
    if (_dragging) return;
    const float target = TargetX(_page, width);
    float& x = c->anchoredPosition.x;
    if (!_moving) {
        x = target;  // keeps the page in place when the view is resized
        return;
    }
    // The cap stops a long frame from overshooting: 7.5 per second over 0.2 s would be 1.5 times
    // the remaining distance.
    const float t = std::min(1.0f, transitionSpeed * UnscaledDelta());
    x += (target - x) * t;
    if (std::abs(target - x) < kSettleDistance) {
        x = target;
        _moving = false;
    }
}

}  // namespace engine::ui
