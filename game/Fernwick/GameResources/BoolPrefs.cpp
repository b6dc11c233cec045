/*
 * Keeps flags as integers in the preference store; a failed write is logged and returned as false.
 */
#include "game/Fernwick/GameResources/BoolPrefs.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"

namespace Fernwick {

bool BoolPrefs::SetBool(std::string_view name, bool value) {
    try {
        engine::Prefs::Store().SetInt(name, value ? 1 : 0);
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error("Could not save the flag '{}': {}", name, e.what());
        return false;
    }
}

bool BoolPrefs::GetBool(std::string_view name, bool defaultValue) {
    // A stored 2 gives false even when defaultValue is true, because the default only stands in
    // for an absent key.
    return engine::Prefs::Store().GetInt(name, defaultValue ? 1 : 0) == 1;
}

}  // namespace Fernwick
