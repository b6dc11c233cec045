/*
 * Runs the hint as one coroutine: ShowTuutPanel starts Process, which freezes time, waits out the
 * tap delay, then waits for Continue to set _canContinue before unfreezing and hiding.
 */
#include "game/_UI/MiniTutorial/MiniTutorialPanel.h"

#include "engine/core/Log.h"
#include "game/RunFlow/GameTimeManager.h"

void MiniTutorialPanel::Start() {
    if (tutorialPanel) tutorialPanel->SetActive(false);
}

void MiniTutorialPanel::ShowTuutPanel() {
    // A second hint while one is up would freeze again and unfreeze twice; one at a time.
    if (_isShowing) return;
    // Clears the answer left by the previous showing; otherwise the final wait would pass at once.
    _canContinue = false;
    StartCoroutine(Process());
}

engine::Routine MiniTutorialPanel::Process() {
    _isShowing = true;
    GameTimeManager* time = GameTimeManager::Instance();
    if (time) {
        time->FreezeTime();
    } else {
        engine::Log::Error("MiniTutorialPanel needs a GameTimeManager in the scene to freeze game time");
    }
    if (tutorialPanel) tutorialPanel->SetActive(true);
    if (tapToContinue) tapToContinue->SetActive(false);
    // Must wait in real time, because game time is frozen here and a game-time wait would not
    // elapse.
    co_await engine::WaitForSecondsRealtime(tapDelaySeconds);
    _isTouchActive.Set(true);
    if (tapToContinue) tapToContinue->SetActive(true);
    co_await engine::WaitUntil([this] { return _canContinue; });
    _isTouchActive.Set(false);
    if (GameTimeManager* now = GameTimeManager::Instance()) now->UnFreezeTime();
    if (tutorialPanel) tutorialPanel->SetActive(false);
    _isShowing = false;
}

void MiniTutorialPanel::Continue() {
    if (_isTouchActive) _canContinue = true;
}
