#pragma once
// The HUD's pause button: opens the scene's pause panel (nothing when the scene has none). Once the
// run has ended it goes away: the end panel is on its way, and leaving from the pause panel then would
// throw the result away.
#include "engine/core/Component.h"

class PauseButton : public engine::Component {
  public:
    /// Bound to the button's click.
    void OnClick();

  protected:
    void Update() override;
};
