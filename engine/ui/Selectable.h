#pragma once
// Base of the pressable widgets: interactable flag (combined with the canvas groups above) and a
// colour-tint transition on a target graphic for normal, highlighted, pressed and disabled looks.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Color.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

class Graphic;

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor = Color::Bytes(245, 245, 245);
    Color pressedColor = Color::Bytes(200, 200, 200);
    Color disabledColor = Color::Bytes(200, 200, 200, 128);
    float colorMultiplier = 1.0f;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
  public:
    enum class Transition { None, ColorTint };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    /// The graphic the tint goes on; the first graphic on this object when left empty.
    Ref<Graphic> targetGraphic;

    /// interactable, and no canvas group above forbids it.
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

  protected:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;
    void ApplyTransition();

  private:
    bool _pressed = false;
    bool _hovered = false;
};

}  // namespace engine::ui
