#pragma once
// An alternative aim marker that simply follows the aim point on the screen (no aim ray): shown with
// its plain look, and on hiding it flashes its red look for half a second before it goes.
#include "engine/core/Core.h"
#include "game/_UI/TouchControl/TouchInput.h"

class TouchInputUI : public engine::Component {
  public:
    static constexpr float kHideDelay = 0.5f;

    TouchInput* touchInput = nullptr;
    /// The marker's root, its plain look and its red look.
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::GameObject> aim;
    engine::Ref<engine::GameObject> aimRed;

    void OnShow();
    void OnHide();

  protected:
    void Start() override;

  private:
    engine::Routine Follow();
    engine::Routine HideLater();
};
