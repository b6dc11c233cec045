#pragma once
// A currency amount that stays on the home screen: the amount as a whole number ("0" pattern), kept up
// to date while the label lives. What a run paid since the last look counts up from the amount last
// shown (the currency's display amount, saved under its prefKey + "Show") instead of jumping, so the
// player sees the reward arrive; spending shows at once. A profile without a display amount yet starts
// on the amount itself.
#include "engine/core/Core.h"
#include "engine/ui/Text.h"
#include "game/Qorv/QResource/QResource.h"

class CurrencyCounter : public engine::Component {
  public:
    /// The currency shown (a process-lifetime asset).
    QResource* resource = nullptr;
    engine::Ref<engine::ui::Text> label;
    /// Real seconds a count-up takes, however large the gain.
    float countSeconds = 1.2f;

    /// The amount on the label now (between the display amount and the amount while counting).
    float shown() const { return _shown; }
    bool counting() const { return _shown < _target; }

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void OnValueChanged(float value);
    void Show(float value);

    float _shown = 0.0f;
    float _target = 0.0f;
    float _rate = 0.0f;  // per real second
    bool _registered = false;
};
