#include "game/Managers/GameDataReseter.h"

void GameDataReseter::Awake() {
    ResetLevelAndExperience();
}

void GameDataReseter::OnDestroy() {
    if (skillDataHolder) skillDataHolder->ResetSkills();
    ResetLevelAndExperience();
}

void GameDataReseter::ResetLevelAndExperience() {
    // Reset() raises nothing: at scene teardown the listeners may already be gone.
    if (levelDataHolder) levelDataHolder->Reset();
    if (inGameXpResource) inGameXpResource->SetValue(0.0f);
}
