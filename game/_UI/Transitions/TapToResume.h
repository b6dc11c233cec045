#pragma once
// The sign that the game is paused because its window lost focus, for screens without a pause panel
// (the home scene, a run whose end panel is on its way, an open card menu): a dim over everything with
// "Tap to resume", so a frozen picture never looks hung. It takes every touch; the focus pause removes
// it when the player comes back and touches the screen.
#include <string>

#include "engine/core/Core.h"

class TapToResume {
  public:
    static constexpr const char* kObjectName = "TapToResume";
    static constexpr const char* kDefaultText = "Tap to resume";

    /// Puts the sign over the root canvas of `scene` and returns it; nullptr when the scene has no UI.
    static engine::GameObject* Show(engine::Scene& scene, const std::string& text = kDefaultText);
};
