#pragma once
// The preference store's files on disk: the folder, prefs.db, its backups and damaged copies set aside.
// Knows how to open a healthy store, how to tell a damaged one, and how to recover from backups.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Result.h"
#include "engine/store/PrefOp.h"
#include "engine/store/SqliteDb.h"

namespace engine {

class PrefFile {
  public:
    /// Backups kept in `backups/`; older ones are removed after each new one, except the newest backup of
    /// an earlier save while the live file is a new one.
    static constexpr size_t kBackupsKept = 3;

    explicit PrefFile(std::filesystem::path dir);

    const std::filesystem::path& Dir() const { return _dir; }
    std::filesystem::path DbPath() const { return _dir / "prefs.db"; }
    std::filesystem::path BackupDir() const { return _dir / "backups"; }

    /// Creates the folder and its parents if missing and proves a file can be created in it. The error
    /// names the folder and the reason.
    Result<void> PrepareFolder() const;

    struct Loaded {
        SqliteDb db;  // open, checked, WAL, schema in place
        std::vector<std::pair<std::string, PrefValue>> values;
        std::vector<std::string> notices;  // for the player; already logged as warnings
    };
    /// Opens prefs.db, checking it first. A damaged file is set aside and the newest backup that passes a
    /// check is restored (or, with none, a fresh store is started), with a notice saying which. Errors only
    /// for what recovery cannot fix (the folder or file cannot be used at all).
    Result<Loaded> OpenOrRecover() const;

    /// Opens prefs.db for writing with the store's settings and schema, creating the folder and file if
    /// they have gone. No integrity check: the writer uses it to rewrite a file that vanished.
    Result<SqliteDb> OpenForWriting() const;

    /// Copies the live database into backups/prefs-<UTC time>.db and trims old backups.
    Result<void> MakeBackup(SqliteDb& live) const;

    /// Backups, newest first.
    std::vector<std::filesystem::path> ListBackups() const;

  private:
    struct Attempt {
        std::optional<Loaded> loaded;
        bool damaged = false;
        std::string problem;
    };
    Attempt OpenAndRead() const;
    Result<std::filesystem::path> SetAsideDamaged() const;
    Result<void> RestoreFrom(const std::filesystem::path& backup) const;
    /// Gives the owner write permission back on prefs.db and its log and index; the error names the file.
    Result<void> MakeFilesWritable() const;
    void PruneBackups(int64_t liveStartedMs) const;

    std::filesystem::path _dir;
};

}  // namespace engine
