#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
    return interactable && GroupStateOf(gameObject()).interactable;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    _pressed = true;
    ApplyTransition();
    ApplyPressScale();
}

void Selectable::OnPointerUp(PointerEventData&) {
    _pressed = false;
    ApplyTransition();
    ApplyPressScale();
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
    _pressed = _hovered = false;
    ApplyTransition();
    ApplyPressScale();
}

// The rest size is taken at the press, so a control that an animation has resized keeps that size.
void Selectable::ApplyPressScale() {
    Transform& t = gameObject().transform();
    const bool shrink = _pressed && pressedScale != 1.0f;
    if (shrink == _shrunk) return;
    if (shrink) {
        _restScale = t.localScale();
        t.SetLocalScale(_restScale * pressedScale);
    } else {
        t.SetLocalScale(_restScale);
    }
    _shrunk = shrink;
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
