/*
 * Polls the finished state in both methods: Update hides the button, and OnClick ignores a click
 * that arrives before that Update.
 */
#include "game/_UI/Gameplay/PauseButton.h"

#include "engine/core/GameObject.h"
#include "game/Fernwick/Events/GameFinishedEvent.h"
#include "game/_UI/PausePanel/PausePanel.h"

void PauseButton::OnClick() {
    if (Fernwick::GameFinishedEvent::RunFinished()) return;
    if (PausePanel* panel = PausePanel::Instance()) panel->ShowPanel();
}

void PauseButton::Update() {
    if (Fernwick::GameFinishedEvent::RunFinished()) gameObject().SetActive(false);
}
