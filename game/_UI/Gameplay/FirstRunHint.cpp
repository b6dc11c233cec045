#include "game/_UI/Gameplay/FirstRunHint.h"

#include "game/Fernwick/Events/GameFinishedEvent.h"
#include "game/Fernwick/GameResources/BoolPrefs.h"

bool FirstRunHint::HasPickedCard() {
    return Fernwick::BoolPrefs::GetBool(kPickedKey, false);
}

void FirstRunHint::MarkCardPicked() {
    if (!HasPickedCard()) Fernwick::BoolPrefs::SetBool(kPickedKey, true);
}

void FirstRunHint::Start() {
    Update();
}

void FirstRunHint::Update() {
    engine::GameObject* line = content.Get();
    if (!line) return;
    const bool show = !HasPickedCard() && !Fernwick::GameFinishedEvent::RunFinished();
    if (line->activeSelf() != show) line->SetActive(show);
    if (!show) SetEnabled(false);  // once gone it does not come back in this run
}
