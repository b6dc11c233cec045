#pragma once
// The first visit's tutorial: after a short wait the screen darkens and the hand shows Play; it is
// done once Play has started loading the run.
#include "engine/core/Core.h"
#include "game/Tutorial/TutorialBase.h"

class TutorialHand;

class EnterGameTutorial : public TutorialBase {
  public:
    /// Seconds the blocked screen stays as it is before the hand comes.
    static constexpr float kStartDelaySeconds = 3.0f;

    engine::Ref<engine::GameObject> playButton;
    engine::Ref<TutorialHand> tutorialHand;

  protected:
    engine::Routine TutorialProcess() override;
};
