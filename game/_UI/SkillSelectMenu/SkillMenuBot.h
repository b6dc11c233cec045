#pragma once
// The headless player's hand on the level-up screens: when a menu is open and takes touches, it picks a
// card through the UI as a finger would (engine::ui::Press), preferring a new weapon, then a slot of a
// weapon already learned, then anything; with no card to pick it skips. It also taps the drone's
// explanation panel away once it accepts taps. Call Step once per frame.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

class SkillMenu;
class SkillDataHolder;

class SkillMenuBot {
  public:
    /// Frames to wait after a press before pressing again (a tap lands over two frames).
    static constexpr int kFramesPerPress = 3;

    /// Presses at most one control; true when it did.
    bool Step(engine::Scene& scene);

    /// The name of the control the policy would press on `menu` now (a card, or the skip button when no
    /// card carries an offer), or nothing.
    static std::optional<std::string> Choose(const SkillMenu& menu);

    /// What was pressed last ("" before the first press).
    const std::string& LastPressed() const { return _lastPressed; }

  private:
    /// Keeps `_screens`, the scene's objects that carry a card menu or a mini tutorial, in scene order.
    void FindScreens(engine::Scene& scene);

    int _cooldown = 0;
    std::string _lastPressed;
    std::vector<engine::Ref<engine::GameObject>> _screens;
    const engine::Scene* _screensScene = nullptr;  // compared, never followed
    int _screensRaised = -1;
};
