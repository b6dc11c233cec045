#pragma once
// A phone game stops when it leaves the screen: losing focus or being minimised freezes game time, and
// the screen says so. In a run that can pause, the pause panel opens (its resume goes on); elsewhere a
// "Tap to resume" sign covers the screen and only the player's next touch or key resumes (coming back
// alone does not).
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace hordeway {

class FocusPause : public engine::FrameHooks {
  public:
    /// Called with the window's focus changes.
    void OnFocusChanged(bool focused);
    /// Checks for the resuming input each frame (runs after input is sampled).
    void BeginFrame() override;
    bool paused() const { return _paused; }
    /// The "Tap to resume" sign while it shows (empty otherwise).
    engine::GameObject* sign() const { return _sign.Get(); }

  private:
    void Freeze();
    void Resume();

    bool _paused = false;
    engine::Ref<engine::GameObject> _sign;
    bool _focused = true;
    bool _frozeGameTime = false;  // through the time manager, so its own state stays true
    float _previousScale = 1.0f;
};

}  // namespace hordeway
