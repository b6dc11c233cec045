#pragma once
// A preference store in a fresh temporary folder, installed as the game's store while it lives.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/store/PrefStore.h"
#include "engine/store/Prefs.h"

namespace testing_support {

/// A new empty folder under the system temp dir, removed with its contents when this goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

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
