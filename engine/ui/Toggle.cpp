/*
 * Keeps the on/off state and its graphic in step by sending both setters and clicks through Set.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace engine::ui {

void Toggle::SetIsOn(bool value) {
    Set(value, true);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    Set(value, false);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) Set(!_isOn, true);
}

void Toggle::Set(bool value, bool notify) {
    const bool changed = value != _isOn;
    _isOn = value;
    UpdateGraphic();
    // Runs last, so listeners see the new state and graphic; setting the same value again notifies
    // nobody.
    if (changed && notify) onValueChanged.Invoke(value);
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(_isOn);
}

}  // namespace engine::ui
