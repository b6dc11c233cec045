#pragma once
// A scroll view: dragging moves `content` inside `viewport` (this object's rect when unset) along the
// enabled axes, with inertia after release and an elastic or hard stop at the edges. Runs on unscaled
// time, so it scrolls while the game is paused.
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
  public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    /// Fraction of the speed kept after one second.
    float decelerationRate = 0.135f;
    /// Canvas units per second.
    Vec2 velocity{0.0f};
    Event<Vec2> onValueChanged;

    /// 0 = left / bottom edge shown, 1 = right / top edge shown.
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void StopMovement() { velocity = Vec2(0.0f); }
    bool isDragging() const { return _dragging; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

  protected:
    void LateUpdate() override;

  private:
    RectTransform& view() const;
    /// Content and view bounds in the view's rect space (content widened to the view when smaller).
    void Bounds(Rect& contentBounds, Rect& viewBounds) const;
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentPosition(Vec2 position);

    bool _dragging = false;
    Vec2 _pointerStart{0.0f};
    Vec2 _contentStart{0.0f};
    Vec2 _previousPosition{0.0f};
};

}  // namespace engine::ui
