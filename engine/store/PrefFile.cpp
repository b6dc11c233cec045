#include "engine/store/PrefFile.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/store/PrefCodec.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// Bumped whenever the tables or the way values are written change; a file from a newer build is refused
// rather than rewritten. 2: floats as reals, and the meta table.
constexpr int kSchemaVersion = pref_codec::kReadableFloatsVersion;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs("
    "  key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS outbox("
    "  id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, created_ms INTEGER NOT NULL);";
// Facts about the file itself: "started_ms", when this save was first created, tells the backups of this
// save from those of an earlier one.
constexpr const char* kMetaSchema =
    "CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;";

// The write-ahead log is folded into the file every this many pages and cut back to this many bytes
// afterwards. Unbounded, it grew by megabytes over a few runs and, on a nearly full disk, took the space
// the next commit needed.
constexpr int kCheckpointPages = 64;
constexpr int kLogBytesKept = 64 * 1024;

// No SQLite file is shorter than its smallest page; anything shorter is what is left of a save after a
// failed write or a copy that stopped, not a new file.
constexpr uintmax_t kSmallestDatabase = 512;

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
    int fileVersion = 0;  // as found, before any upgrade
};

int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// When the save in `db` was first created; 0 for files from before the meta table (or not readable).
int64_t StartedMs(SqliteDb& db) {
    auto started = db.QueryText("SELECT value FROM meta WHERE key = 'started_ms'");
    return started ? std::atoll(started->c_str()) : 0;
}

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
    const std::string bounds = "PRAGMA wal_autocheckpoint=" + std::to_string(kCheckpointPages) +
                               "; PRAGMA journal_size_limit=" + std::to_string(kLogBytesKept);
    if (!db.Exec(bounds.c_str())) return fail("cannot bound the write-ahead log");

    if (fileVersion == 0) {
        if (!db.Exec("BEGIN IMMEDIATE")) return fail("cannot start creating the tables");
        const std::string create =
            std::string(kSchema) + kMetaSchema + "INSERT INTO meta(key, value) VALUES('started_ms', " +
            std::to_string(NowMs()) + ");" + "PRAGMA user_version=" + std::to_string(kSchemaVersion);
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
    return {true, false, {}, fileVersion};
}

// Rewrites a file of an older format in the current one, in one transaction. A failure (a full disk) is
// no reason to refuse the save: this build reads the old format too and tries again at the next start.
void Upgrade(SqliteDb& db, const std::vector<std::pair<std::string, PrefValue>>& values) {
    auto fail = [&db](const char* what) {
        Log::Warn("Could not bring the save file '{}' up to date ({}: {}); it is used as it is",
                  db.File().string(), what, db.LastMessage());
        if (!sqlite3_get_autocommit(db.Handle())) db.Exec("ROLLBACK").ok();
    };
    if (!db.Exec("BEGIN IMMEDIATE")) return fail("cannot start a transaction");
    if (!db.Exec(kMetaSchema)) return fail("cannot create the meta table");
    auto upsert = db.Prepare("UPDATE prefs SET type = ?2, value = ?3 WHERE key = ?1");
    if (!upsert) return fail("cannot prepare the rewrite");
    for (const auto& [key, value] : values) {
        if (!std::holds_alternative<float>(value)) continue;
        upsert->BindText(1, key);
        pref_codec::Bind(*upsert, 2, 3, value);
        const int rc = upsert->Step();
        upsert->Reset();
        if (rc != SQLITE_DONE) return fail("cannot rewrite a float");
    }
    *upsert = SqliteStatement();
    const std::string version = "PRAGMA user_version=" + std::to_string(kSchemaVersion);
    if (!db.Exec(version.c_str()) || !db.Exec("COMMIT")) return fail("cannot commit");
    Log::Info("Brought the save file '{}' up to format {}", db.File().string(), kSchemaVersion);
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
    std::error_code ec;
    const uintmax_t size = fs::file_size(DbPath(), ec);
    if (!ec && size < kSmallestDatabase) {
        // SQLite would take such a file for a brand-new save and the progress in the backups would
        // silently be left behind. Only an empty file with no backups beside it is a first start that
        // stopped early.
        std::error_code walEc;
        const uintmax_t walSize = fs::file_size(fs::path(DbPath().string() + "-wal"), walEc);
        const bool logEmpty = walEc || walSize == 0;
        if (logEmpty && (size > 0 || !ListBackups().empty())) {
            return {std::nullopt, true,
                    size == 0 ? std::string("the file is empty")
                              : "the file is only " + std::to_string(size) + " bytes long"};
        }
    }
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
        if (auto value = pref_codec::Read(*rows, 1, 2, configured.fileVersion)) {
            loaded.values.emplace_back(std::move(key), std::move(*value));
        } else {
            // One odd row is not worth throwing the save away for; its key reads as missing.
            Log::Warn("Ignoring the saved value '{}' in '{}': unknown type {} or value out of range", key,
                      DbPath().string(), rows->ColumnInt64(1));
        }
    }
    if (rc != SQLITE_DONE) {
        return {std::nullopt, IsDamageCode(db.LastExtendedCode()), "cannot read values: " + db.LastMessage()};
    }
    rows = SqliteStatement();
    if (configured.fileVersion != 0 && configured.fileVersion < kSchemaVersion) Upgrade(db, loaded.values);
    sqlite3_db_config(db.Handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    loaded.db = std::move(db);
    return {std::move(loaded), false, {}};
}

Result<void> PrefFile::MakeFilesWritable() const {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const fs::path file(DbPath().string() + suffix);
        struct stat st {};
        if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        // The owner's write bit, not access(): the game may run as root, which writes anyway, while the
        // same folder must keep working for the player who owns it.
        if ((st.st_mode & S_IWUSR) && ::access(file.c_str(), W_OK) == 0) continue;
        // Left read-only (a copy from read-only media, a store opened read-only and then made writable
        // again), the log or its index would stop every later commit. They are the game's own files.
        if (::chmod(file.c_str(), (st.st_mode & 07777) | S_IWUSR) != 0 || ::access(file.c_str(), W_OK) != 0) {
            const int err = errno;
            return Fail("The save file '" + file.string() +
                        "' is read-only and the game cannot make it writable (" + std::strerror(err) +
                        "); make it writable for the player (chmod u+w) and start again");
        }
        Log::Warn("The save file '{}' was read-only; it has been made writable again", file.string());
    }
    return {};
}

Result<PrefFile::Loaded> PrefFile::OpenOrRecover() const {
    if (auto writable = MakeFilesWritable(); !writable) return Fail(writable.error());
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
    PruneBackups(StartedMs(live));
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

void PrefFile::PruneBackups(int64_t liveStartedMs) const {
    const auto backups = ListBackups();
    if (backups.size() <= kBackupsKept) return;
    // A live save started afresh (its file was lost or emptied) makes backups of its own; the newest
    // backup of the earlier save is the only way back to that progress, so it is never the one trimmed.
    std::optional<size_t> earlierSave;
    for (size_t i = 0; i < backups.size() && !earlierSave; ++i) {
        auto db = SqliteDb::Open(backups[i], SqliteDb::Mode::ReadOnly);
        if (db && StartedMs(*db) != liveStartedMs) earlierSave = i;
    }
    for (size_t i = kBackupsKept; i < backups.size(); ++i) {
        if (i != earlierSave) RemoveWithCompanions(backups[i]);
    }
}

}  // namespace engine
