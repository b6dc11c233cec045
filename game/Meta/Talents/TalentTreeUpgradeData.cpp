#include "game/Meta/Talents/TalentTreeUpgradeData.h"

#include "engine/store/Prefs.h"

int32_t TalentTreeUpgradeData::Level() const {
    return engine::Prefs::Store().GetInt(prefKey, 0);
}

void TalentTreeUpgradeData::SetLevel(int32_t level) {
    engine::Prefs::Store().SetInt(prefKey, level);
    levelChangedEvent.Invoke(level);
}
