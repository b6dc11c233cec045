#pragma once
// An on/off control: a click flips it; `graphic` (a checkmark) is shown only while it is on.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Toggle : public Selectable, public IPointerClickHandler {
  public:
    Ref<Graphic> graphic;
    /// Raised with the new state whenever it changes through SetIsOn or a click.
    Event<bool> onValueChanged;

    bool isOn() const { return _isOn; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void OnPointerClick(PointerEventData& e) override;

  protected:
    void Start() override { UpdateGraphic(); }

  private:
    void Set(bool value, bool notify);
    void UpdateGraphic();

    bool _isOn = false;
};

}  // namespace engine::ui
