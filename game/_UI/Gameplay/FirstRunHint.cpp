#include "game/_UI/Gameplay/FirstRunHint.h"

#include "game/Fernwick/Events/GameFinishedEvent.h"
#include "game/Fernwick/GameResources/BoolPrefs.h"
#include "game/RunFlow/GameTimeManager.h"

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
    const bool done = HasPickedCard() || Fernwick::GameFinishedEvent::RunFinished();
    // Out of the way while a card menu or the pause panel holds the run: it would show through them.
    const GameTimeManager* time = GameTimeManager::Instance();
    const bool show = !done && !(time && time->IsFreezed());
    if (line->activeSelf() != show) line->SetActive(show);
    if (done) SetEnabled(false);  // once gone it does not come back in this run
}
