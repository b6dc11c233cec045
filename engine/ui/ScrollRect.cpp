/*
 * Scrolls by changing the content's anchoredPosition. A drag stores where pointer and content
 * started and places the content from those; meanwhile LateUpdate measures the speed, which drives
 * the inertia after release. Bounds measures content and view in one space, CalculateOffset turns
 * that into the correction needed at the edges, and SetContentPosition applies each move, holding
 * disabled axes still and raising the event.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine::ui {

namespace {
constexpr float kStopSpeed = 1.0f;          // canvas units per second
constexpr float kElasticSmoothTime = 1.0f;  // scales `elasticity`

// Softens an overshoot so that it approaches viewSize but never reaches it, keeping the sign: with
// a view of 100, an overshoot of 100 shows as about 35.5.
float RubberDelta(float overStretching, float viewSize) {
    return (1.0f - 1.0f / ((std::abs(overStretching) * 0.55f / viewSize) + 1.0f)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped approach to `target` (the elastic snap back).
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    // The speed is handed back to the caller and must be passed in again next frame, or the motion
    // restarts from rest each time.
    speed = (speed - omega * temp) * exp;
    float result = target + (change + temp) * exp;
    // A step that passes the target lands on it and stops, so the content does not swing back and
    // forth.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        speed = 0.0f;
    }
    return result;
}

float UnscaledDelta() {
    return Engine::HasCurrent() ? Engine::Current().time().unscaledDeltaTime : 0.0f;
}
}  // namespace

RectTransform& ScrollRect::view() const {
    if (RectTransform* v = viewport.Get()) return *v;
    return RectTransform::Of(gameObject());
}

void ScrollRect::Bounds(Rect& contentBounds, Rect& viewBounds) const {
    RectTransform& v = view();
    viewBounds = v.rect();
    contentBounds = viewBounds;
    RectTransform* c = content.Get();
    if (!c) return;
    // Going through canvas space means the content need not be a direct child of the viewport.
    const glm::mat3 toView = glm::inverse(v.LocalToCanvas()) * c->LocalToCanvas();
    const Rect r = c->rect();
    Vec2 lo(1e30f), hi(-1e30f);
    for (const Vec2 corner : {r.min(), Vec2(r.x, r.y + r.height), r.max(), Vec2(r.x + r.width, r.y)}) {
        const Vec2 p(toView * Vec3(corner, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Content smaller than the view is padded according to its pivot, so it rests at that side:
    // with a view of 100, content of 60 and pivot 1, the low edge drops by 40 and the high edge
    // stays.
    for (int a = 0; a < 2; ++a) {
        const float excess = viewBounds.size()[a] - (hi[a] - lo[a]);
        if (excess > 0) {
            lo[a] -= excess * c->pivot[a];
            hi[a] += excess * (1.0f - c->pivot[a]);
        }
    }
    contentBounds = Rect::MinMax(lo, hi);
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset(0.0f);
    if (movementType == MovementType::Unrestricted) return offset;
    Rect cb, vb;
    Bounds(cb, vb);
    const bool axes[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
        if (!axes[a]) continue;
        const float lo = cb.min()[a] + delta[a], hi = cb.max()[a] + delta[a];
        // At most one gap can be open, because Bounds makes the content at least as large as the
        // view. With a view of 0 to 100 and content of 0 to 300 moved by 20, the low edge is at 20
        // and the offset is -20.
        if (lo > vb.min()[a]) {
            offset[a] = vb.min()[a] - lo;
        } else if (hi < vb.max()[a]) {
            offset[a] = vb.max()[a] - hi;
        }
    }
    return offset;
}

Vec2 ScrollRect::normalizedPosition() const {
    Rect cb, vb;
    Bounds(cb, vb);
    Vec2 out(0.0f);
    for (int a = 0; a < 2; ++a) {
        const float range = cb.size()[a] - vb.size()[a];
        // With a view of 100 from 0 and content of 300 starting at -50, this is 50 / 200 = 0.25.
        // Without any range the axis reads 0.
        if (range > 0.0f) out[a] = (vb.min()[a] - cb.min()[a]) / range;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    Rect cb, vb;
    Bounds(cb, vb);
    Vec2 p = c->anchoredPosition;
    for (int a = 0; a < 2; ++a) {
        const float range = cb.size()[a] - vb.size()[a];
        if (range <= 0.0f) continue;
        const float wantedMin = vb.min()[a] - position[a] * range;
        p[a] += wantedMin - cb.min()[a];
    }
    SetContentPosition(p);
    velocity = Vec2(0.0f);
}

void ScrollRect::SetContentPosition(Vec2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    if (!horizontal) position.x = c->anchoredPosition.x;
    if (!vertical) position.y = c->anchoredPosition.y;
    if (position != c->anchoredPosition) {
        c->anchoredPosition = position;
        // Raised after the write, so listeners receive the new position, and skipped when nothing
        // moved.
        onValueChanged.Invoke(normalizedPosition());
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    velocity = Vec2(0.0f);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* c = content.Get();
    if (!c) return;
    const auto local = view().ScreenToLocal(e.position);
    if (!local) return;
    _pointerStart = *local;
    _contentStart = c->anchoredPosition;
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* c = content.Get();
    if (!_dragging || !c) return;
    const auto local = view().ScreenToLocal(e.position);
    if (!local) return;
    // Working from the start of the drag rather than summing steps keeps the content under the
    // finger when it returns from beyond an edge.
    Vec2 position = _contentStart + (*local - _pointerStart);
    const Vec2 offset = CalculateOffset(position - c->anchoredPosition);
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Vec2 viewSize = view().rect().size();
        for (int a = 0; a < 2; ++a) {
            // The position is already back at the edge here, and part of the overshoot is
            // returned: an offset of -20 in a view of 100 leaves the content about 9.9 past it.
            if (offset[a] != 0.0f) position[a] -= RubberDelta(offset[a], viewSize[a]);
        }
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    _dragging = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    const float dt = UnscaledDelta();
    if (dt <= 0.0f) return;
    const Vec2 offset = CalculateOffset(Vec2(0.0f));
    if (!_dragging && (offset != Vec2(0.0f) || velocity != Vec2(0.0f))) {
        Vec2 position = c->anchoredPosition;
        for (int a = 0; a < 2; ++a) {
            if (movementType == MovementType::Elastic && offset[a] != 0.0f) {
                float speed = velocity[a];
                position[a] = SmoothDamp(position[a], position[a] + offset[a], speed,
                                         elasticity * kElasticSmoothTime, dt);
                velocity[a] = std::abs(speed) < kStopSpeed ? 0.0f : speed;
            } else if (inertia) {
                // The power of dt makes the decay independent of frame rate: at 0.135, half a
                // second keeps about 0.37 of the speed, and two halves keep 0.135.
                velocity[a] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity[a]) < kStopSpeed) velocity[a] = 0.0f;
                position[a] += velocity[a] * dt;
            } else {
                velocity[a] = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - c->anchoredPosition);
        SetContentPosition(position);
    }
    if (_dragging && inertia) {
        const Vec2 now = (c->anchoredPosition - _previousPosition) / dt;
        // Blends towards the latest speed to even out jitter: a 0.02 s frame goes 20% of the way,
        // and one of 0.1 s or more takes it outright.
        velocity = velocity + (now - velocity) * std::min(1.0f, dt * 10.0f);
    }
    // Updated last and also when idle, so the first frame of a drag measures from the frame
    // before.
    _previousPosition = c->anchoredPosition;
}

}  // namespace engine::ui
