#pragma once
// The bot's finger on the hand-aimed gun: where the player aims by hand it holds the screen and drags
// the aim point toward the densest group of zombies on screen, like a trackpad — lifting and putting the
// finger down again at the middle when it nears an edge, and letting go whenever the game is frozen (a
// card menu) or the run is over. It feeds the same scripted input a test would, so the gun, the reticle
// and the reloads all see a real finger.
#include "engine/core/MathTypes.h"
#include "engine/core/Scene.h"

struct TouchInput;

namespace hordeway {

class HelicopterAimBot : public engine::FrameHooks {
  public:
    /// Screen pixels the aim point moves at most per frame, on a 1920-pixel-high screen.
    static constexpr float kAimSpeed = 45.0f;
    /// Zombies closer than this (world units) count as one group.
    static constexpr float kGroupRadius = 4.0f;

    explicit HelicopterAimBot(TouchInput& touchInput) : _touchInput(touchInput) {}

    void EndFrame() override;

  private:
    /// The screen point to aim at this frame; false when there is nothing worth shooting.
    bool PickTarget(engine::Vec2& target) const;
    void Release();

    TouchInput& _touchInput;
    bool _holding = false;
    engine::Vec2 _finger{0.0f};
};

}  // namespace hordeway
