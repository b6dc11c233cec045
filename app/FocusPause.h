#pragma once
// A phone game stops when it leaves the screen: losing focus or being minimised freezes game time,
// and only the player's next touch or key resumes it (coming back alone does not).
#include "engine/core/Scene.h"

namespace hordeway {

class FocusPause : public engine::FrameHooks {
  public:
    /// Called with the window's focus changes.
    void OnFocusChanged(bool focused);
    /// Checks for the resuming input each frame (runs after input is sampled).
    void BeginFrame() override;
    bool paused() const { return _paused; }

  private:
    void Freeze();
    void Resume();

    bool _paused = false;
    bool _focused = true;
    bool _frozeGameTime = false;  // through the time manager, so its own state stays true
    float _previousScale = 1.0f;
};

}  // namespace hordeway
