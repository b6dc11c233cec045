#pragma once
// The HUD's pause button: opens the scene's pause panel (nothing when the scene has none).
#include "engine/core/Component.h"

class PauseButton : public engine::Component {
  public:
    /// Bound to the button's click.
    void OnClick();
};
