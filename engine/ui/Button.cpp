/*
 * Turns pointer events and direct presses into onClick, onPress and onRelease, remembering a
 * started press so its release is reported even if the button stops being interactable meanwhile.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    _pressStarted = true;
    onPress.Invoke();
}

void Button::OnPointerUp(PointerEventData& e) {
    Selectable::OnPointerUp(e);
    if (!_pressStarted) return;
    _pressStarted = false;
    onRelease.Invoke();
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace engine::ui
