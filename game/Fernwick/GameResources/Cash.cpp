/*
 * Ties chapter progress to its preference key; load and save both take it from PrefsKey, so they
 * cannot drift apart.
 */
#include "game/Fernwick/GameResources/Cash.h"

#include "engine/store/Prefs.h"
#include "game/Fernwick/GameResources/StoredRanges.h"

namespace Fernwick {

std::string Cash::PrefsKey() const {
    return "PlayerMoney";
}

int Cash::LoadValue() {
    return engine::Prefs::Store().GetInt(PrefsKey(), defaultValue, 0, stored_range::kMaxChapterProgress);
}

void Cash::SaveValue() {
    engine::Prefs::Store().SetInt(PrefsKey(), value());
}

}  // namespace Fernwick
