#pragma once
// A one-line message over the screen (mostly refusals: "Not enough <color=red>Coins</color>") and a
// countdown. A message already playing is not restarted when asked for again.
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/_UI/PanelPopUpManager/GameUIPanelSingletone.h"

class ToastPanel : public Fernwick::GameUIPanelSingletone<ToastPanel> {
  public:
    /// Shortest countdown worth showing, in seconds.
    static constexpr float kMinTimer = 0.5f;

    engine::Ref<engine::ui::Text> txtNormalToastMessage;
    /// Has a state "ToastMessage" entered by the trigger "PlayToast".
    engine::Ref<engine::Animator> normalToastAnim;
    engine::Ref<engine::ui::Text> txtCounter;
    engine::Ref<engine::ui::Image> filler;
    /// Plays "CounterPopUp" and "CounterClose".
    engine::Ref<engine::Animation> timerAnimation;

    /// Shows `txtMessage`, unless exactly that text is showing already.
    void ShowNormalToasts(const std::string& txtMessage);
    /// Counts `timer` seconds down (shown rounded, from timer + 1) while the fill drains. Shorter
    /// timers than kMinTimer are ignored.
    void StartTimer(float timer);

  protected:
    void OnShow() override {}
    void OnHide() override {}

  private:
    engine::Routine Countdown(float timer);
};

/// The controller the message label runs: idle (hidden) until "PlayToast", then "ToastMessage" for
/// `messageSeconds`, then idle again.
engine::AnimatorControllerPtr MakeToastController(float messageSeconds);
