#include "game/Meta/Talents/TalentTreeUpgradeData.h"

#include <algorithm>
#include <cstdint>

#include "engine/store/Prefs.h"
#include "game/Fernwick/GameResources/StoredRanges.h"

int32_t TalentTreeUpgradeData::Level() const {
    return engine::Prefs::Store().GetInt(prefKey, 0, 0, stored_range::kMaxLevel);
}

int32_t TalentTreeUpgradeData::UpgradeCost() const {
    // In 64 bits: a large authored price per level times a high level does not fit an int.
    const int64_t cost = int64_t{upgradeCost} + int64_t{Level()} * int64_t{costPerLevel};
    return static_cast<int32_t>(std::clamp<int64_t>(cost, INT32_MIN, INT32_MAX));
}

void TalentTreeUpgradeData::SetLevel(int32_t level) {
    engine::Prefs::Store().SetInt(prefKey, level);
    levelChangedEvent.Invoke(level);
}
