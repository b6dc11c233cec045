/*
 * Turns anchors, pivot, offsets and sizes into rects and matrices, from local space through the
 * canvas to screen pixels. Sizes and pivot positions are derived from the parent's rect, which
 * asks its own parent in turn, up to a root canvas or an object without a parent rect. Results are
 * computed anew on each call, so a changed field shows at once, at the cost of another walk up the
 * hierarchy. Local coordinates have their origin at the pivot.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiCast.h"

namespace engine::ui {

Rect Rect::Intersect(const Rect& a, const Rect& b) {
    const Vec2 lo = glm::max(a.min(), b.min());
    // Keeps the upper corner from falling below the lower one, so rects that do not meet give a
    // zero size, not a negative one. Spans 0 to 10 and 20 to 30 yield an empty span at 20.
    const Vec2 hi = glm::max(lo, glm::min(a.max(), b.max()));
    return MinMax(lo, hi);
}

void RectTransform::SetOffsetMin(Vec2 value) {
    const Vec2 delta = value - offsetMin();
    sizeDelta -= delta;
    // Moves the pivot just enough to hold the max corner still. With pivot 0.5 and a delta of 10
    // the size drops by 10 and the position rises by 5, so the min edge moves 10 and the max edge
    // 0.
    anchoredPosition += delta * (Vec2(1.0f) - pivot);
}

void RectTransform::SetOffsetMax(Vec2 value) {
    const Vec2 delta = value - offsetMax();
    sizeDelta += delta;
    // Mirrors SetOffsetMin: the pivot moves by its own fraction of the growth, which holds the min
    // corner still.
    anchoredPosition += delta * pivot;
}

void RectTransform::Stretch() {
    anchorMin = Vec2(0.0f);
    anchorMax = Vec2(1.0f);
    anchoredPosition = Vec2(0.0f);
    sizeDelta = Vec2(0.0f);
}

// Looks only at the direct parent, so a parent object without a RectTransform ends the chain of
// rects there.
RectTransform* RectTransform::parentRect() const {
    const Transform* p = gameObject().transform().parent();
    return p ? UiComponent<RectTransform>(p->gameObject()) : nullptr;
}

namespace {
// A root canvas's rect is the window in canvas units, whatever its fields say.
const Canvas* RootCanvasOn(const RectTransform& rt) {
    // A canvas nested under another rect is not a root; its own anchors and size apply as for any
    // other object.
    if (rt.parentRect()) return nullptr;
    return UiComponent<Canvas>(rt.gameObject());
}
}  // namespace

Rect RectTransform::rect() const {
    if (const Canvas* canvas = RootCanvasOn(*this)) {
        const Vec2 size = canvas->canvasSize();
        return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    }
    const RectTransform* p = parentRect();
    return RectWithin(p ? p->rect() : Rect{});
}

Rect RectTransform::RectWithin(const Rect& parent) const {
    // The anchors claim a fraction of the parent and sizeDelta is added to it. In a parent 400
    // wide, anchors 0.25 and 0.75 with sizeDelta -20 give 180.
    const Vec2 size = (anchorMax - anchorMin) * parent.size() + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::localPivotPosition() const {
    // Puts the canvas's lower-left corner at the origin of canvas space, since rect() starts at
    // minus this same amount.
    if (const Canvas* canvas = RootCanvasOn(*this)) return canvas->canvasSize() * pivot;
    const RectTransform* p = parentRect();
    return PivotWithin(p ? p->rect() : Rect{});
}

Vec2 RectTransform::PivotWithin(const Rect& parent) const {
    const Vec2 lo = parent.min() + parent.size() * anchorMin;
    const Vec2 hi = parent.min() + parent.size() * anchorMax;
    // The pivot picks a point between the two anchors. In a parent spanning -200 to 200, anchors
    // 0.25 and 0.75 lie at -100 and 100, so pivot 0.5 and an anchoredPosition of 12 give 12.
    return lo + (hi - lo) * pivot + anchoredPosition;
}

namespace {
// The pivot placement, then the Transform's z rotation and scale.
glm::mat3 PlaceAt(const Transform& t, Vec2 p) {
    const Vec3 scale = t.localScale();
    const Vec3 right = t.localRotation() * kRight;
    const float angle = std::atan2(right.y, right.x);
    const float c = std::cos(angle), s = std::sin(angle);
    // Column-major: columns are the images of x, y and the translation.
    return glm::mat3(c * scale.x, s * scale.x, 0.0f, -s * scale.y, c * scale.y, 0.0f, p.x, p.y, 1.0f);
}
}  // namespace

glm::mat3 RectTransform::LocalToParent() const {
    return PlaceAt(gameObject().transform(), localPivotPosition());
}

glm::mat3 RectTransform::LocalToParentWithin(const Rect& parent) const {
    return PlaceAt(gameObject().transform(), PivotWithin(parent));
}

glm::mat3 RectTransform::LocalToCanvas() const {
    glm::mat3 m = LocalToParent();
    // Each parent multiplies from the left, so a point passes through the object's own placement
    // first and the outermost one last.
    for (const RectTransform* p = parentRect(); p; p = p->parentRect()) m = p->LocalToParent() * m;
    return m;
}

float RectTransform::canvasScale() const {
    const Canvas* c = rootCanvas();
    return c ? c->scaleFactor() : 1.0f;
}

glm::mat3 RectTransform::LocalToScreen() const {
    const float s = canvasScale();
    return glm::mat3(s, 0, 0, 0, s, 0, 0, 0, 1) * LocalToCanvas();
}

std::array<Vec2, 4> RectTransform::GetWorldCorners() const {
    const Rect r = rect();
    const glm::mat3 m = LocalToScreen();
    auto map = [&m](Vec2 p) { return Vec2(m * Vec3(p, 1.0f)); };
    // Corners run from lower left to upper left, upper right and lower right, as seen in local
    // space; despite the method's name they are in screen pixels.
    return {map({r.x, r.y}), map({r.x, r.y + r.height}), map(r.max()), map({r.x + r.width, r.y})};
}

Rect RectTransform::ScreenRect() const {
    const auto corners = GetWorldCorners();
    // Bounds all four corners because rotation can make any of them the extreme. A square of 100
    // pixels turned by 45 degrees has bounds about 141 wide.
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return Rect::MinMax(lo, hi);
}

std::optional<Vec2> RectTransform::ScreenToLocal(Vec2 screenPoint) const {
    const glm::mat3 m = LocalToScreen();
    // A scale of zero on x or y flattens the rect and leaves no inverse; ContainsScreenPoint then
    // answers false.
    if (std::abs(glm::determinant(m)) < 1e-12f) return std::nullopt;
    return Vec2(glm::inverse(m) * Vec3(screenPoint, 1.0f));
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const {
    const auto local = ScreenToLocal(screenPoint);
    return local && rect().Contains(*local);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    Vec2 parentSize(0.0f);
    if (const RectTransform* p = parentRect()) parentSize = p->rect().size();
    // Solves the size formula of RectWithin for sizeDelta. A size of 300 in a parent 400 wide with
    // anchors 0 and 1 needs -100. Position stays untouched, so the rect grows around its pivot.
    sizeDelta[i] = size - parentSize[i] * (anchorMax[i] - anchorMin[i]);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    anchorMin[axis] = anchor;
    anchorMax[axis] = anchor;
    sizeDelta[axis] = size;
    // Y points up, so an inset from the top is negative. For Edge::Top with inset 10, size 40 and
    // pivot 0.5 the result is -30, and the rect covers 10 to 50 below the parent's top.
    anchoredPosition[axis] = fromEnd ? -inset - size * (1.0f - pivot[axis]) : inset + size * pivot[axis];
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* found = nullptr;
    for (const Transform* t = &gameObject().transform(); t; t = t->parent()) {
        // Keeps overwriting the result on the way up, so the topmost canvas wins. Unlike
        // parentRect, this walk continues past objects without a RectTransform.
        if (auto* c = UiComponent<Canvas>(t->gameObject())) found = c;
    }
    return found;
}

// May change the object: a missing RectTransform is added, so the caller gets a usable reference
// either way.
RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* rt = UiComponent<RectTransform>(object)) return *rt;
    return object.AddComponent<RectTransform>();
}

GameObject& CreateUiObject(Scene& scene, std::string name, GameObject* parent) {
    GameObject& object = scene.CreateObject(std::move(name), parent ? &parent->transform() : nullptr);
    object.AddComponent<RectTransform>();
    return object;
}

}  // namespace engine::ui
