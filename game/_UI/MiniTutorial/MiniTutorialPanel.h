#pragma once
// A full-screen hint shown with game time frozen until the player taps (taps in the first
// tapDelaySeconds of real time are ignored). Shown once ever, for the first level-up drone.
#include "engine/core/Core.h"
#include "game/_UI/PanelPopUpManager/GameUIPanelSingletone.h"
#include "game/_UI/SkillSelectMenu/AwaitingTouch.h"

/// The full-screen tap control that closes the panel.
inline constexpr const char* kMiniTutorialContinueName = "MiniTutorialContinue";

class MiniTutorialPanel : public Fernwick::GameUIPanelSingletone<MiniTutorialPanel> {
  public:
    engine::Ref<engine::GameObject> tutorialPanel;
    engine::Ref<engine::GameObject> tapToContinue;
    float tapDelaySeconds = 2.0f;

    /// Freezes game time and shows the hint; does nothing while it is already up.
    void ShowTuutPanel();
    /// The tap control: closes the hint once taps are accepted.
    void Continue();

    bool IsShowing() const { return _isShowing; }
    bool IsTouchActive() const { return static_cast<bool>(_isTouchActive); }

  protected:
    void Start() override;
    void OnShow() override {}
    void OnHide() override {}

  private:
    engine::Routine Process();

    bool _canContinue = false;
    AwaitingTouch _isTouchActive;
    bool _isShowing = false;
};
