#include "engine/store/PrefFile.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <limits>
#include <system_error>
#include <unistd.h>

#include <sqlite3.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// Bumped whenever the tables change shape; a file from a newer build is refused rather than rewritten.
constexpr int kSchemaVersion = 1;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs("
    "  key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS outbox("
    "  id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, created_ms INTEGER NOT NULL);";

constexpr const char* kBackupPrefix = "prefs-";
constexpr const char* kBackupSuffix = ".db";

bool IsDamageCode(int extendedCode) {
    const int primary = extendedCode & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Sortable and free of ':' so it is a valid file name everywhere: 20250314T081502.123Z.
std::string UtcStamp(std::chrono::system_clock::time_point when) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(ms % 1000));
    return text;
}

// "prefs-20250314T081502.123Z.db" -> "2025-03-14 08:15:02 UTC"; the bare name when it is not ours.
std::string BackupTimeForPlayer(const fs::path& backup) {
    const std::string name = backup.filename().string();
    const size_t start = std::strlen(kBackupPrefix);
    if (name.size() < start + 15 || name[start + 8] != 'T') return name;
    const std::string s = name.substr(start, 15);
    return s.substr(0, 4) + "-" + s.substr(4, 2) + "-" + s.substr(6, 2) + " " + s.substr(9, 2) + ":" +
           s.substr(11, 2) + ":" + s.substr(13, 2) + " UTC";
}

void RemoveWithCompanions(const fs::path& file) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        fs::remove(fs::path(file.string() + suffix), ec);
}

struct Configured {
    bool ok = false;
    bool damaged = false;
    std::string problem;
};

// Everything a connection that writes the store needs, whether the file is new or old.
Configured Configure(SqliteDb& db) {
    auto fail = [&db](std::string what) {
        return Configured{false, IsDamageCode(db.LastExtendedCode()), what + ": " + db.LastMessage()};
    };
    // One process owns the file; the timeout only covers a tool reading it at the same moment.
    sqlite3_busy_timeout(db.Handle(), 2000);

    // Decide whose file this is before changing a single byte of it: switching the journal mode already
    // rewrites the header.
    auto version = db.QueryText("PRAGMA user_version");
    if (!version) return fail("cannot read the format version");
    const int fileVersion = std::atoi(version->c_str());
    if (fileVersion > kSchemaVersion) {
        return {false, false,
                "it was written by a newer version of the game (format " + *version + ", this build reads " +
                    std::to_string(kSchemaVersion) + ")"};
    }
    if (fileVersion == 0) {
        // A brand-new file has no tables. A file with tables but no version is some other program's
        // database: treat it as not ours rather than adding tables to it.
        auto tables = db.QueryText("SELECT count(*) FROM sqlite_master");
        if (!tables) return fail("cannot list tables");
        if (*tables != "0")
            return {false, true, "it is an SQLite database, but not one of this game's saves"};
    }

    auto mode = db.QueryText("PRAGMA journal_mode=WAL");
    if (!mode) return fail("cannot switch to write-ahead logging");
    if (*mode != "wal") return {false, false, "the file system does not support write-ahead logging"};
    // FULL syncs the log at every commit. NORMAL would already survive the process being killed (a commit
    // is in the OS's hands once COMMIT returns), but a phone that dies of a flat battery could roll back
    // every commit since the last checkpoint. The cost lands on the writer thread, never on the frame, and
    // frames that queue up while the disk is busy are merged into one commit, so FULL is affordable.
    if (!db.Exec("PRAGMA synchronous=FULL")) return fail("cannot set synchronous=FULL");

    if (fileVersion == 0) {
        if (!db.Exec("BEGIN IMMEDIATE")) return fail("cannot start creating the tables");
        const std::string create =
            std::string(kSchema) + "PRAGMA user_version=" + std::to_string(kSchemaVersion);
        if (!db.Exec(create.c_str()) || !db.Exec("COMMIT")) {
            Configured failed = fail("cannot create the tables");
            db.Exec("ROLLBACK").ok();
            return failed;
        }
    } else if (!db.Exec(kSchema)) {
        return fail("cannot create the tables");
    }
    if (!db.Prepare("SELECT key, type, value FROM prefs LIMIT 0") ||
        !db.Prepare("SELECT id, name, created_ms FROM outbox LIMIT 0")) {
        return {false, true, "its tables do not have the expected columns (" + db.LastMessage() + ")"};
    }
    return {true, false, {}};
}

}  // namespace

PrefFile::PrefFile(std::filesystem::path dir) : _dir(std::move(dir)) {}

Result<void> PrefFile::PrepareFolder() const {
    std::error_code ec;
    if (fs::exists(_dir, ec) && !fs::is_directory(_dir, ec)) {
        return Fail("The save folder '" + _dir.string() + "' exists but is a file, not a folder");
    }
    fs::create_directories(_dir, ec);
    if (ec) return Fail("Cannot create the save folder '" + _dir.string() + "': " + ec.message());
    // SQLite would only fail later, at the first write or when it creates its log; find out now.
    const fs::path probe = _dir / ".prefs-write-test";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int err = errno;
        return Fail("The save folder '" + _dir.string() + "' is not writable: " + std::strerror(err));
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}

PrefFile::Attempt PrefFile::OpenAndRead() const {
    auto opened = SqliteDb::Open(DbPath(), SqliteDb::Mode::ReadWriteCreate);
    if (!opened) return {std::nullopt, false, opened.error()};
    SqliteDb db = std::move(opened).value();
    // Closing the last connection would fold the log into the main file; if the file turns out damaged it
    // must be set aside exactly as it was found, log included.
    sqlite3_db_config(db.Handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    auto check = db.QueryText("PRAGMA quick_check");
    if (!check) return {std::nullopt, IsDamageCode(db.LastExtendedCode()), check.error()};
    if (*check != "ok") return {std::nullopt, true, "integrity check failed: " + *check};

    Configured configured = Configure(db);
    if (!configured.ok) return {std::nullopt, configured.damaged, configured.problem};

    Loaded loaded;
    auto rows = db.Prepare("SELECT key, type, value FROM prefs");
    if (!rows) return {std::nullopt, IsDamageCode(db.LastExtendedCode()), rows.error()};
    int rc;
    while ((rc = rows->Step()) == SQLITE_ROW) {
        std::string key = rows->ColumnText(0);
        const int64_t type = rows->ColumnInt64(1);
        const int64_t number = rows->ColumnInt64(2);
        if (type == static_cast<int64_t>(PrefType::Int) && number >= std::numeric_limits<int32_t>::min() &&
            number <= std::numeric_limits<int32_t>::max()) {
            loaded.values.emplace_back(std::move(key), static_cast<int32_t>(number));
        } else if (type == static_cast<int64_t>(PrefType::Float) && number >= 0 &&
                   number <= std::numeric_limits<uint32_t>::max()) {
            loaded.values.emplace_back(std::move(key), std::bit_cast<float>(static_cast<uint32_t>(number)));
        } else if (type == static_cast<int64_t>(PrefType::String)) {
            loaded.values.emplace_back(std::move(key), rows->ColumnText(2));
        } else {
            // One odd row is not worth throwing the save away for; its key reads as missing.
            Log::Warn("Ignoring the saved value '{}' in '{}': unknown type {} or value out of range", key,
                      DbPath().string(), type);
        }
    }
    if (rc != SQLITE_DONE) {
        return {std::nullopt, IsDamageCode(db.LastExtendedCode()), "cannot read values: " + db.LastMessage()};
    }
    rows = SqliteStatement();
    sqlite3_db_config(db.Handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    loaded.db = std::move(db);
    return {std::move(loaded), false, {}};
}

Result<PrefFile::Loaded> PrefFile::OpenOrRecover() const {
    Attempt first = OpenAndRead();
    if (first.loaded) return std::move(*first.loaded);
    if (!first.damaged) return Fail("Cannot use the save file '" + DbPath().string() + "': " + first.problem);

    Log::Warn("The save file '{}' is damaged ({}); setting it aside", DbPath().string(), first.problem);
    auto aside = SetAsideDamaged();
    if (!aside) return Fail(aside.error());

    for (const fs::path& backup : ListBackups()) {
        if (auto restored = RestoreFrom(backup); !restored) {
            Log::Warn("Not restoring from the backup '{}': {}", backup.string(), restored.error());
            RemoveWithCompanions(DbPath());
            continue;
        }
        Attempt again = OpenAndRead();
        if (!again.loaded) {
            Log::Warn("The copy of the backup '{}' cannot be used: {}", backup.string(), again.problem);
            RemoveWithCompanions(DbPath());
            continue;
        }
        std::string notice = "Your save was damaged and has been restored from the backup of " +
                             BackupTimeForPlayer(backup) +
                             ". Progress made after that time could not be recovered. The damaged file was "
                             "kept as " +
                             aside->string() + ".";
        Log::Warn("{}", notice);
        again.loaded->notices.push_back(std::move(notice));
        return std::move(*again.loaded);
    }

    Attempt fresh = OpenAndRead();
    if (!fresh.loaded) {
        return Fail("Cannot start a new save file '" + DbPath().string() + "': " + fresh.problem);
    }
    std::string notice =
        "Your save was damaged and no usable backup was found, so a new save has been started. The damaged "
        "file was kept as " +
        aside->string() + ".";
    Log::Warn("{}", notice);
    fresh.loaded->notices.push_back(std::move(notice));
    return std::move(*fresh.loaded);
}

Result<SqliteDb> PrefFile::OpenForWriting() const {
    std::error_code ec;
    fs::create_directories(_dir, ec);
    if (ec) return Fail("cannot create the save folder '" + _dir.string() + "': " + ec.message());
    auto opened = SqliteDb::Open(DbPath(), SqliteDb::Mode::ReadWriteCreate);
    if (!opened) return Fail(opened.error());
    Configured configured = Configure(*opened);
    if (!configured.ok) return Fail("cannot prepare '" + DbPath().string() + "': " + configured.problem);
    return std::move(opened).value();
}

Result<fs::path> PrefFile::SetAsideDamaged() const {
    const std::string stamp = UtcStamp(std::chrono::system_clock::now());
    const fs::path aside = _dir / ("prefs.db.damaged-" + stamp);
    // The log and index travel with the main file: SQLite finds them by name, so the set-aside copy can
    // still be opened and examined as it was.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const fs::path from(DbPath().string() + suffix);
        std::error_code ec;
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, fs::path(aside.string() + suffix), ec);
        if (ec) {
            return Fail("The save file '" + from.string() + "' is damaged and cannot be moved aside to '" +
                        aside.string() + suffix + "': " + ec.message());
        }
    }
    return aside;
}

Result<void> PrefFile::RestoreFrom(const fs::path& backup) const {
    auto source = SqliteDb::Open(backup, SqliteDb::Mode::ReadOnly);
    if (!source) return Fail(source.error());
    auto check = source->QueryText("PRAGMA quick_check");
    if (!check) return Fail("it cannot be read: " + check.error());
    if (*check != "ok") return Fail("it is damaged too: " + *check);

    RemoveWithCompanions(DbPath());
    auto target = SqliteDb::Open(DbPath(), SqliteDb::Mode::ReadWriteCreate);
    if (!target) return Fail(target.error());
    sqlite3_backup* copy = sqlite3_backup_init(target->Handle(), "main", source->Handle(), "main");
    if (!copy) return Fail("cannot copy it: " + target->LastMessage());
    const int rc = sqlite3_backup_step(copy, -1);
    sqlite3_backup_finish(copy);
    if (rc != SQLITE_DONE) return Fail(std::string("cannot copy it: ") + sqlite3_errstr(rc));
    return {};
}

Result<void> PrefFile::MakeBackup(SqliteDb& live) const {
    std::error_code ec;
    fs::create_directories(BackupDir(), ec);
    if (ec) return Fail("cannot create the backup folder '" + BackupDir().string() + "': " + ec.message());

    // Two opens within one millisecond (tests, a quick restart) must not overwrite each other's backup.
    auto when = std::chrono::system_clock::now();
    fs::path target;
    do {
        target = BackupDir() / (kBackupPrefix + UtcStamp(when) + kBackupSuffix);
        when += std::chrono::milliseconds(1);
    } while (fs::exists(target, ec));

    {
        auto dest = SqliteDb::Open(target, SqliteDb::Mode::ReadWriteCreate);
        if (!dest) return Fail(dest.error());
        sqlite3_backup* copy = sqlite3_backup_init(dest->Handle(), "main", live.Handle(), "main");
        int rc = copy ? sqlite3_backup_step(copy, -1) : dest->LastExtendedCode();
        if (copy) sqlite3_backup_finish(copy);
        // The copied header still says "write-ahead log"; a backup is one self-contained file instead.
        if (rc == SQLITE_DONE && !dest->Exec("PRAGMA journal_mode=DELETE")) rc = dest->LastExtendedCode();
        if (rc != SQLITE_DONE) {
            std::string message = dest->LastMessage();
            dest->Close();
            RemoveWithCompanions(target);
            return Fail("cannot write the backup '" + target.string() + "': " + message);
        }
    }
    PruneBackups();
    return {};
}

std::vector<fs::path> PrefFile::ListBackups() const {
    std::vector<fs::path> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(BackupDir(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(kBackupPrefix) && name.ends_with(kBackupSuffix) && entry.is_regular_file(ec)) {
            found.push_back(entry.path());
        }
    }
    // The names carry sortable UTC times, so name order is age order.
    std::sort(found.begin(), found.end(), [](const fs::path& a, const fs::path& b) { return a > b; });
    return found;
}

void PrefFile::PruneBackups() const {
    const auto backups = ListBackups();
    for (size_t i = kBackupsKept; i < backups.size(); ++i) RemoveWithCompanions(backups[i]);
}

}  // namespace engine
