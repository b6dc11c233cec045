#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"

namespace engine::ui {

namespace {
// Every control goes in a little under the finger, whatever its colours (a dark button's tint alone
// barely shows). The press and its release scale by the same factor, so the control comes back to the
// size it had, an animated one included. A slider keeps its size: its value is read from where the
// finger lies on it.
constexpr float kPressedScale = 0.94f;

void Squeeze(Selectable& control, bool in) {
    if (dynamic_cast<Slider*>(&control)) return;
    Transform& t = control.gameObject().transform();
    t.SetLocalScale(in ? t.localScale() * kPressedScale : t.localScale() / kPressedScale);
}
}  // namespace

bool Selectable::IsInteractable() const {
    return interactable && GroupStateOf(gameObject()).interactable;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    if (!_pressed) Squeeze(*this, true);
    _pressed = true;
    ApplyTransition();
}

void Selectable::OnPointerUp(PointerEventData&) {
    if (_pressed) Squeeze(*this, false);
    _pressed = false;
    ApplyTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _hovered = true;
    ApplyTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
    _hovered = false;
    ApplyTransition();
}

void Selectable::OnDisable() {
    if (_pressed) Squeeze(*this, false);
    _pressed = _hovered = false;
    ApplyTransition();
}

// Interactable can change from anywhere (the flag, a canvas group above), so the look is settled
// once per frame as well as on every pointer event.
void Selectable::LateUpdate() {
    ApplyTransition();
}

void Selectable::ApplyTransition() {
    // A graphic added after the selectable still becomes its target.
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
    Graphic* g = targetGraphic.Get();
    if (!g || transition != Transition::ColorTint) return;
    Color c = colors.normalColor;
    if (!IsInteractable()) {
        c = colors.disabledColor;
    } else if (_pressed) {
        c = colors.pressedColor;
    } else if (_hovered) {
        c = colors.highlightedColor;
    }
    const float m = colors.colorMultiplier;
    g->SetTint({c.r * m, c.g * m, c.b * m, c.a * m});
}

}  // namespace engine::ui
