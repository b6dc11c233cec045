#pragma once
// The one place game code reaches the preference store: engine::Prefs::Store().GetInt("LevelNumber", 0).
// The app opens the store, installs it here, and clears it before the store is destroyed.
#include "engine/store/PrefStore.h"

namespace engine {

class Prefs {
  public:
    /// The installed store. Calling it with none installed is a programmer error and stops the program.
    static PrefStore& Store();
    /// Installs `store` (not owned; must outlive its use here), or clears it with nullptr.
    static void SetStore(PrefStore* store);
    static bool HasStore();
};

}  // namespace engine
