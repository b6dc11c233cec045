/*
 * Loads and saves the second counter under its own key, within the same range as Cash.
 */
#include "game/Fernwick/GameResources/LevelNumber.h"

#include "engine/store/Prefs.h"
#include "game/Fernwick/GameResources/StoredRanges.h"

namespace Fernwick {

std::string LevelNumber::PrefsKey() const {
    return "LevelNumber";
}

int LevelNumber::LoadValue() {
    return engine::Prefs::Store().GetInt(PrefsKey(), defaultValue, 0, stored_range::kMaxChapterProgress);
}

void LevelNumber::SaveValue() {
    // This is the asset's own value; the static Value() reaches Cash instead.
    engine::Prefs::Store().SetInt(PrefsKey(), value());
}

}  // namespace Fernwick
