/*
 * Runs the step as one coroutine: take the screen, wait, point the hand at the button, and hold
 * until the loading panel is active. Both ways out call EndGuiding, so the screen is given back
 * even when a reference is missing.
 */
#include "game/Tutorial/Steps/EnterGameTutorial.h"

#include "engine/core/Log.h"
#include "game/Tutorial/TutorialHand.h"
#include "game/_UI/Transitions/LoadingPanel.h"

engine::Routine EnterGameTutorial::TutorialProcess() {
    BeginGuiding();
    co_await engine::WaitForSeconds(kStartDelaySeconds);
    engine::GameObject* play = playButton.Get();
    TutorialHand* hand = tutorialHand.Get();
    if (!play || !hand) {
        engine::Log::Error(
            "EnterGameTutorial: the play button or the hand is missing; skipping the tutorial");
        EndGuiding();
        co_return;
    }
    BlockTouch(*play);
    hand->HandShow(kHandLayer);
    StartHandMover(*hand, *play);
    co_await engine::WaitUntil([] {
        const LoadingPanel* loading = LoadingPanel::Instance();
        return loading && loading->IsActive;
    });
    // Looked up again because the button or the hand may be gone after the wait.
    if (engine::GameObject* still = playButton.Get()) UnBlockTouch(*still);
    StopHandMover();
    if (TutorialHand* still = tutorialHand.Get()) still->HandHide();
    EndGuiding();
}
