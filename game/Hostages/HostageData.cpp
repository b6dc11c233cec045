/*
 * Keeps a kind's progress in the preference store, where a key not yet written reads as 0;
 * SetLevel stores before it notifies, so listeners already read the new level.
 */
#include "game/Hostages/HostageData.h"

#include "engine/store/Prefs.h"
#include "game/Fernwick/GameResources/Cash.h"

int32_t HostageData::Level() const {
    return engine::Prefs::Store().GetInt(LevelKey(), 0);
}

void HostageData::SetLevel(int32_t level) {
    engine::Prefs::Store().SetInt(LevelKey(), level);
    LevelChangedEvent.Invoke();
}

int32_t HostageData::RescueCount() const {
    return engine::Prefs::Store().GetInt(RescueCountKey(), 0);
}

void HostageData::SetRescueCount(int32_t count) {
    engine::Prefs::Store().SetInt(RescueCountKey(), count);
}

bool HostageData::IsUnlocked() const {
    // Inclusive: with unlockLevel 3, a value of 3 unlocks.
    return Fernwick::Cash::Value() >= unlockLevel;
}
