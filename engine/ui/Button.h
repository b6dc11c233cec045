#pragma once
// A pressable control: onClick fires when a press starts and ends on it (a drag that takes the press
// away, or a release elsewhere, does not click), and only while it is interactable.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
  public:
    Event<> onClick;
    /// Raised when a press starts on the button, and when that press ends (wherever), while interactable.
    Event<> onPress;
    Event<> onRelease;

    void OnPointerClick(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    /// What a click does, for code and bots that press without a pointer.
    void Press();

  private:
    bool _pressStarted = false;
};

}  // namespace engine::ui
