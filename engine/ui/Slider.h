#pragma once
// A value between min and max shown by a fill rect and/or a handle that the player can drag.
// The fill and handle are positioned by their anchors along the slider's direction.
#include "engine/core/Event.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    /// Raised with the new value whenever it changes through SetValue or dragging.
    Event<float> onValueChanged;

    float value() const { return _value; }
    /// Clamps (and rounds for wholeNumbers), updates the visuals and raises onValueChanged if it changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;

  protected:
    void Start() override { UpdateVisuals(); }
    void LateUpdate() override;

  private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateFromPointer(Vec2 screen);
    int axis() const {
        return (direction == Direction::LeftToRight || direction == Direction::RightToLeft) ? 0 : 1;
    }
    bool reversed() const {
        return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    }

    float _value = 0.0f;
};

}  // namespace engine::ui
