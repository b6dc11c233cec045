#include "game/Fernwick/GameResources/LevelNumber.h"

#include "engine/store/Prefs.h"

namespace Fernwick {

std::string LevelNumber::PrefsKey() const {
    return "LevelNumber";
}

int LevelNumber::LoadValue() {
    return engine::Prefs::Store().GetInt(PrefsKey(), defaultValue);
}

void LevelNumber::SaveValue() {
    engine::Prefs::Store().SetInt(PrefsKey(), value());
}

}  // namespace Fernwick
