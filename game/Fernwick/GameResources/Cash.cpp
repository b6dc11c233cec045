#include "game/Fernwick/GameResources/Cash.h"

#include "engine/store/Prefs.h"

namespace Fernwick {

std::string Cash::PrefsKey() const {
    return "PlayerMoney";
}

int Cash::LoadValue() {
    return engine::Prefs::Store().GetInt(PrefsKey(), defaultValue);
}

void Cash::SaveValue() {
    engine::Prefs::Store().SetInt(PrefsKey(), value());
}

}  // namespace Fernwick
