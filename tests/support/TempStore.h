#pragma once
// A preference store in a fresh temporary folder, installed as the game's store while it lives.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/store/PrefStore.h"
#include "engine/store/Prefs.h"

#include "tests/support/TempDir.h"

namespace testing_support {

class TempStore {
  public:
    TempStore();
    ~TempStore();
    engine::PrefStore& store() { return *_store; }
    const std::filesystem::path& dir() const { return _dir.path(); }
    /// Closes (flushing) and opens the same folder again, as a restarted game would.
    void Reopen();

  private:
    TempDir _dir;
    std::unique_ptr<engine::PrefStore> _store;
};

}  // namespace testing_support
