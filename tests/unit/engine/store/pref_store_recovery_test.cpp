// What the preference store does when the disk lets it down: damaged files, unusable folders, failed writes.
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/store/PrefFile.h"
#include "engine/store/PrefStore.h"
#include "engine/store/SqliteDb.h"

#include "tests/support/OpenStore.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::PrefStore;
using engine::SqliteDb;
using testing_support::TempDir;

using testing_support::OpenStore;

// Harms a store's folder in a chosen way, then opens or flushes a PrefStore on it and checks the
// values, notices, log lines and files that result. WriteSession builds the history: each open
// takes a backup of what the session before left, so the "generation" value tells which copy a
// restored store came from. Bytes to compare later have to be read before the store opens the
// folder, because opening may move or replace the files. For the same reason a Log::Capture has to
// exist before the call whose lines it checks.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Overwrite(const fs::path& file, size_t offset, size_t length) {
    // Opening for both input and output keeps the rest of the file; output alone would truncate
    // it. The file must already exist.
    std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
    ASSERT_TRUE(io) << file;
    io.seekp(static_cast<std::streamoff>(offset));
    const std::string garbage(length, '\xa5');
    io.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    ASSERT_TRUE(io) << "could not damage " << file;
}

// An empty prefix matches every entry. Directory order is unspecified, so the result is sorted;
// tests that take the last backup as the newest rely on backup names sorting by age.
std::vector<fs::path> FilesStartingWith(const fs::path& dir, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

// The set-aside main files; their -wal/-shm companions travel along and are checked where they matter.
std::vector<fs::path> DamagedCopies(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& file : FilesStartingWith(dir, "prefs.db.damaged-")) {
        if (!file.string().ends_with("-wal") && !file.string().ends_with("-shm")) found.push_back(file);
    }
    return found;
}

// Enough rows for several b-tree pages, so damage in the middle of the file hits live data.
void WriteSession(const fs::path& dir, int generation) {
    // Opening backs up the previous session, and the destructor at the end of this function saves
    // the new one. Generation N therefore reaches a backup only when session N+1 opens.
    auto store = OpenStore(dir);
    for (int i = 0; i < 400; ++i) store->SetString("row" + std::to_string(i), std::string(100, 'a' + i % 26));
    store->SetInt("generation", generation);
}

// Offsets are fractions because the file's exact size depends on how SQLite lays out the rows.
struct DamageCase {
    const char* name;
    size_t offset;  // where the garbage goes, as a fraction of the file in 1/8ths
    size_t length;
};

class DamagedSave : public ::testing::TestWithParam<DamageCase> {
  protected:
    // Has to run while no store is open on the file, and before the open under test, so that the
    // remembered bytes are the damaged ones.
    void Damage(const fs::path& file) {
        const size_t size = fs::file_size(file);
        // With 4096-byte pages, a file of just eight pages would not do: the last_pages case would
        // start at page 7 and its two pages would run past the end and lengthen the file.
        ASSERT_GT(size, 8 * 4096u) << "the fixture must span several pages";
        // The division by 4096 and the multiplication after it round down to a page start. For a
        // 15-page file of 61440 bytes, offset 4 gives 30720, which becomes 28672, the start of
        // page 7 counted from 0.
        const size_t offset = GetParam().offset * size / 8 / 4096 * 4096;
        Overwrite(file, offset, GetParam().length);
        _damagedBytes = ReadBytes(file);
    }
    std::string _damagedBytes;
};

TEST_P(DamagedSave, IsSetAsideAndRestoredFromTheNewestBackup) {
    TempDir dir;
    WriteSession(dir.path(), 1);
    WriteSession(dir.path(), 2);  // its open backs up generation 1
    Damage(dir / "prefs.db");

    engine::Log::Capture log;
    auto store = OpenStore(dir.path());
    ASSERT_TRUE(store);
    const auto notices = store->TakeNotices();
    // An ASSERT, because notices[0] is read next and must exist.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("restored from the backup of"), std::string::npos) << notices[0];
    EXPECT_TRUE(log.Contains("restored from the backup of"));
    EXPECT_TRUE(store->TakeNotices().empty()) << "a notice is given once";
    // Generation 2 is lost: its backup would have been taken by the very open that found the
    // damage.
    EXPECT_EQ(store->GetInt("generation", 0), 1);
    // The last row is checked as well, so a restore that stopped part way would show. Here 399 %
    // 26 is 9, so the text is a hundred times 'j'.
    EXPECT_EQ(store->GetString("row399", ""), std::string(100, 'a' + 399 % 26));

    const auto aside = DamagedCopies(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing two whole binary files.
    EXPECT_TRUE(ReadBytes(aside[0]) == _damagedBytes) << "the damaged file is kept exactly as it was";
    EXPECT_NE(notices[0].find(aside[0].string()), std::string::npos) << "the notice says where it went";
}

TEST_P(DamagedSave, WithoutBackupStartsFreshAndSaysSo) {
    TempDir dir;
    WriteSession(dir.path(), 1);
    // Even a single session leaves a backup, taken when it opened, so the folder has to be removed
    // to get a store without any.
    fs::remove_all(dir / "backups");
    Damage(dir / "prefs.db");

    auto store = OpenStore(dir.path());
    ASSERT_TRUE(store);
    const auto notices = store->TakeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("no usable backup"), std::string::npos) << notices[0];
    EXPECT_FALSE(store->HasKey("generation"));
    ASSERT_EQ(DamagedCopies(dir.path()).size(), 1u);

    // The fresh store is a real one: it saves and is backed up like any other.
    store->SetInt("after", 1);
    // Closing first makes the next open read the value from disk, and lets it show that the damage
    // is not reported a second time.
    store.reset();
    auto reopened = OpenStore(dir.path());
    EXPECT_EQ(reopened->GetInt("after", 0), 1);
    EXPECT_TRUE(reopened->TakeNotices().empty());
}

// The header case covers exactly the 100 bytes of SQLite's database header; the other two leave
// the header intact and hit pages further in.
INSTANTIATE_TEST_SUITE_P(PrefStore, DamagedSave,
                         ::testing::Values(DamageCase{"header", 0, 100}, DamageCase{"middle_page", 4, 4096},
                                           DamageCase{"last_pages", 7, 2 * 4096}),
                         [](const auto& info) { return std::string(info.param.name); });

// A crash leaves the newest commits in the log beside the file; they belong to the damaged file and must go
// aside with it untouched, not be folded into it or left behind to be read into the next file.
TEST(PrefStoreDamage, TheLogLeftByACrashGoesAsideWithTheFile) {
    // The live store stays open while its files are copied. Closing the last connection would make
    // SQLite fold the log into the main file and delete it, and there would be no crash to
    // imitate.
    TempDir live, crashed;
    WriteSession(live.path(), 1);
    auto store = OpenStore(live.path());
    store->SetInt("a", 1);  // touches the first leaf only; the middle of the file stays out of the log
    ASSERT_TRUE(store->Flush());
    // The -shm file is left out because SQLite can rebuild that index from the log.
    for (const char* name : {"prefs.db", "prefs.db-wal"}) fs::copy_file(live / name, crashed / name);
    ASSERT_GT(fs::file_size(crashed / "prefs.db-wal"), 0u) << "the fixture needs commits still in the log";
    const std::string log = ReadBytes(crashed / "prefs.db-wal");
    // Rounds the middle of the file down to a page start and overwrites one whole page, leaving
    // the header readable.
    Overwrite(crashed / "prefs.db", fs::file_size(crashed / "prefs.db") / 2 / 4096 * 4096, 4096);

    auto reopened = OpenStore(crashed.path());
    ASSERT_TRUE(reopened);
    const auto aside = FilesStartingWith(crashed.path(), "prefs.db.damaged-");
    const auto wal = std::find_if(aside.begin(), aside.end(),
                                  [](const fs::path& p) { return p.string().ends_with("-wal"); });
    ASSERT_NE(wal, aside.end()) << "the log goes with the file";
    EXPECT_TRUE(ReadBytes(*wal) == log) << "the log is kept exactly as it was";
    // The reopened store may have a log of its own under this name, so only one with the old log's
    // size counts as left behind.
    EXPECT_FALSE(fs::exists(crashed / "prefs.db-wal") &&
                 fs::file_size(crashed / "prefs.db-wal") == log.size())
        << "the old log must not stay beside the new file";
}

TEST(PrefStoreBackups, ADamagedBackupIsSkippedForAnOlderGoodOne) {
    TempDir dir;
    WriteSession(dir.path(), 1);
    WriteSession(dir.path(), 2);  // backs up generation 1
    WriteSession(dir.path(), 3);  // backs up generation 2
    auto backups = FilesStartingWith(dir / "backups", "prefs-");
    // Three opens make three backups. The first was taken before any generation was written, so
    // only the second and third hold one.
    ASSERT_EQ(backups.size(), 3u);
    // With the live file and the newest backup both unreadable, generations 3 and 2 are gone and
    // the next older backup gives generation 1.
    Overwrite(backups.back(), 0, 100);  // the newest, holding generation 2
    Overwrite(dir / "prefs.db", 0, 100);

    engine::Log::Capture log;
    auto store = OpenStore(dir.path());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("generation", 0), 1);
    EXPECT_TRUE(log.Contains(backups.back().string())) << "the skipped backup is named in the log";
    ASSERT_EQ(store->TakeNotices().size(), 1u);
}

TEST(PrefStoreBackups, KeepsTheNewestThreeAsSelfContainedCopies) {
    TempDir dir;
    // Each temporary store closes at the end of its statement, so the next open finds that
    // session's number on disk.
    for (int session = 1; session <= 5; ++session) OpenStore(dir.path())->SetInt("session", session);

    const auto files = FilesStartingWith(dir / "backups", "");
    ASSERT_EQ(files.size(), 3u) << "no -wal or -shm companions, and only three backups";
    // An open copies what the session before it saved, so the opens of 3, 4 and 5 hold 2, 3 and 4.
    // The sorted names are expected in that order.
    int expected = 2;  // the three newest were taken when sessions 3, 4 and 5 opened
    for (const auto& backup : files) {
        auto db = SqliteDb::Open(backup, SqliteDb::Mode::ReadOnly);
        ASSERT_TRUE(db) << db.error();
        // The journal mode "delete" means the copy does not use a write-ahead log, so the single
        // file holds everything and can be moved or opened alone.
        EXPECT_EQ(db->QueryText("PRAGMA journal_mode").value(), "delete");
        EXPECT_EQ(db->QueryText("PRAGMA quick_check").value(), "ok");
        EXPECT_EQ(db->QueryText("SELECT value FROM prefs WHERE key = 'session'").value(),
                  std::to_string(expected));
        ++expected;
    }
}

TEST(PrefStoreOpen, AnotherProgramsDatabaseIsNotWrittenInto) {
    TempDir dir;
    {
        auto db = SqliteDb::Open(dir / "prefs.db", SqliteDb::Mode::ReadWriteCreate);
        ASSERT_TRUE(db);
        // A healthy SQLite database without the store's tables. It is handled like a damaged save:
        // moved aside with one notice, and a fresh store takes its place.
        ASSERT_TRUE(db->Exec("CREATE TABLE notes(text); INSERT INTO notes VALUES('keep me')"));
    }
    const std::string before = ReadBytes(dir / "prefs.db");
    auto store = OpenStore(dir.path());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->TakeNotices().size(), 1u);
    const auto aside = DamagedCopies(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(ReadBytes(aside[0]) == before) << "the other program's file is kept exactly as it was";
}

TEST(PrefStoreOpen, ASaveFromANewerVersionIsRefusedUntouched) {
    TempDir dir;
    OpenStore(dir.path())->SetInt("a", 1);
    {
        auto db = SqliteDb::Open(dir / "prefs.db", SqliteDb::Mode::ReadWriteCreate);
        // Raises only the version number and leaves the tables as the store wrote them, so the
        // refusal can come from nothing but the version.
        ASSERT_TRUE(db->Exec("PRAGMA user_version=99"));
    }
    const std::string before = ReadBytes(dir / "prefs.db");
    // Unlike a damaged file, a newer save makes the open fail: no fresh store is put in its place
    // and nothing is set aside.
    auto store = PrefStore::Open(dir.path());
    ASSERT_FALSE(store.ok());
    EXPECT_NE(store.error().find((dir / "prefs.db").string()), std::string::npos) << store.error();
    EXPECT_NE(store.error().find("newer version"), std::string::npos) << store.error();
    EXPECT_TRUE(ReadBytes(dir / "prefs.db") == before) << "the newer save is left as it was";
    EXPECT_TRUE(DamagedCopies(dir.path()).empty());
}

// The obstacle is built by a function because the temporary folder does not exist until the test
// runs.
struct BadFolderCase {
    const char* name;
    std::function<fs::path(const TempDir&)> make;  // returns the folder to open
    const char* reason;
};

class UnusableFolder : public ::testing::TestWithParam<BadFolderCase> {};

TEST_P(UnusableFolder, GivesAnErrorNamingThePath) {
    TempDir dir;
    const fs::path target = GetParam().make(dir);
    auto store = PrefStore::Open(target);
    ASSERT_FALSE(store.ok());
    // The error has to name the folder that was asked for, even when the obstacle is a parent
    // further up, as in the case that opens file/profile/deeper.
    EXPECT_NE(store.error().find(target.string()), std::string::npos) << store.error();
    EXPECT_NE(store.error().find(GetParam().reason), std::string::npos) << store.error();
}

// The temporary stream is closed at the end of its statement, so the file is complete on return.
// Returning the path lets a caller append folders beneath it.
fs::path MakeFile(const fs::path& file) {
    std::ofstream(file) << "not a folder";
    return file;
}

INSTANTIATE_TEST_SUITE_P(
    PrefStoreOpen, UnusableFolder,
    ::testing::Values(
        BadFolderCase{"under_a_regular_file",
                      [](const TempDir& d) { return MakeFile(d / "file") / "profile" / "deeper"; },
                      "Not a directory"},
        BadFolderCase{"is_a_regular_file", [](const TempDir& d) { return MakeFile(d / "file"); },
                      "is a file, not a folder"},
        BadFolderCase{"save_file_is_a_folder",
                      [](const TempDir& d) {
                          // Here the folder itself is usable, but a directory sits where the save
                          // file belongs.
                          fs::create_directories(d / "profile" / "prefs.db");
                          return d / "profile";
                      },
                      "prefs.db"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrefStoreWrites, AFullDiskKeepsChangesQueuedUntilSpaceReturns) {
    TempDir dir;
    const std::string big(200000, 'b');
    engine::Log::Capture log;
    {
        auto store = OpenStore(dir.path());
        store->SetInt("a", 1);
        ASSERT_TRUE(store->Flush());
        // Set only after the first flush, so a = 1 is already on disk and just the next batch is
        // refused. Passing 0 further down lifts the limit again.
        store->LimitFileSizeForTesting(1);
        // 200000 bytes need about 49 pages of 4096 bytes, so the batch cannot fit into free space
        // in the existing file.
        store->SetString("big", big);
        store->SetInt("a", 2);
        EXPECT_FALSE(store->Flush());
        const auto error = store->LastWriteError();
        ASSERT_TRUE(error.has_value());
        EXPECT_NE(error->find((dir / "prefs.db").string()), std::string::npos) << *error;
        EXPECT_NE(error->find("full"), std::string::npos) << *error;
        // The text from LastWriteError must also appear in the log, so a player's log shows the
        // same reason the game sees.
        EXPECT_TRUE(log.Contains(*error));
        EXPECT_EQ(store->GetString("big", ""), big) << "memory keeps what the disk refused";

        store->SetInt("a", 3);  // newer than the failed batch: must win once both are written
        store->LimitFileSizeForTesting(0);
        EXPECT_TRUE(store->Flush());
        EXPECT_FALSE(store->LastWriteError().has_value());
    }
    auto store = OpenStore(dir.path());
    EXPECT_EQ(store->GetString("big", ""), big);
    EXPECT_EQ(store->GetInt("a", 0), 3);
}

// The function is given the profile folder while a store is still open on it.
struct RemovalCase {
    const char* name;
    std::function<void(const fs::path&)> remove;
};

// On POSIX systems an open file stays writable after it is unlinked or renamed, so commits could
// go on succeeding into a file the next start never finds. The store has to notice that itself.
class RemovedUnderTheGame : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(RemovedUnderTheGame, IsRewrittenFromMemory) {
    TempDir dir;
    const fs::path profile = dir / "profile";
    {
        auto store = OpenStore(profile);
        store->SetInt("a", 1);
        store->AppendOutbox("before");
        ASSERT_TRUE(store->Flush());
        GetParam().remove(profile);

        engine::Log::Capture log;
        store->SetInt("b", 2);
        // The failed flush keeps b = 2 in memory, and the next flush writes it to a new file.
        EXPECT_FALSE(store->Flush()) << "the first commit finds the file gone";
        ASSERT_TRUE(store->LastWriteError().has_value());
        EXPECT_NE(store->LastWriteError()->find((profile / "prefs.db").string()), std::string::npos);
        EXPECT_TRUE(log.Contains("was removed or moved"));
        // Added between the failed flush and the one that succeeds, so it travels with the
        // rewrite.
        store->AppendOutbox("after");
        EXPECT_TRUE(store->Flush()) << store->LastWriteError().value_or("");
    }
    auto store = OpenStore(profile);
    // This value was committed only to the lost file, so finding it here shows that the rewrite
    // covers all preferences in memory and not just the waiting changes. Flushed events are not
    // brought back that way, which is why "before" is missing below.
    EXPECT_EQ(store->GetInt("a", 0), 1);
    EXPECT_EQ(store->GetInt("b", 0), 2);
    EXPECT_EQ(store->ReadOutbox(), std::vector<std::string>{"after"})
        << "events already in the lost file are gone";
}

// The renamed case moves the main file alone and keeps its contents intact under another name; the
// store must still write a new prefs.db instead of following the old one.
INSTANTIATE_TEST_SUITE_P(
    PrefStoreWrites, RemovedUnderTheGame,
    ::testing::Values(RemovalCase{"database_files",
                                  [](const fs::path& p) {
                                      for (const char* f : {"prefs.db", "prefs.db-wal", "prefs.db-shm"}) {
                                          fs::remove(p / f);
                                      }
                                  }},
                      RemovalCase{"whole_folder", [](const fs::path& p) { fs::remove_all(p); }},
                      RemovalCase{"renamed",
                                  [](const fs::path& p) { fs::rename(p / "prefs.db", p / "moved.db"); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The sizes all stay below SQLite's 100-byte header: nothing at all, a single byte, and one byte
// short of complete.
struct ShortFileCase {
    const char* name;
    size_t bytes;
};

class ShortSaveFile : public ::testing::TestWithParam<ShortFileCase> {};

// What a failed write or an interrupted copy leaves: SQLite alone would take it for a brand-new save.
TEST_P(ShortSaveFile, IsDamageAndTheNewestBackupIsRestored) {
    TempDir dir;
    WriteSession(dir.path(), 1);
    WriteSession(dir.path(), 2);  // its open backs up generation 1
    // Cuts the file after both sessions have closed, so no open connection can write the missing
    // part back.
    fs::resize_file(dir / "prefs.db", GetParam().bytes);

    auto store = OpenStore(dir.path());
    ASSERT_TRUE(store);
    // Generation 2 existed only in the file that was cut; the newest backup holds generation 1.
    EXPECT_EQ(store->GetInt("generation", 0), 1);
    const auto notices = store->TakeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("restored from the backup of"), std::string::npos) << notices[0];
    const auto aside = DamagedCopies(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(fs::file_size(aside[0]), GetParam().bytes) << "the short file is kept as it was";
}

INSTANTIATE_TEST_SUITE_P(PrefStore, ShortSaveFile,
                         ::testing::Values(ShortFileCase{"empty", 0}, ShortFileCase{"one_byte", 1},
                                           ShortFileCase{"part_of_the_header", 99}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrefStoreOpen, AnEmptyFileWithNoBackupsIsAFirstStart) {
    TempDir dir;
    // Creates a file of zero bytes. The save is the same as in the "empty" case above; only the
    // lack of backups makes it a first start instead of damage.
    std::ofstream(dir / "prefs.db").flush();
    auto store = OpenStore(dir.path());
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->TakeNotices().empty());
    EXPECT_TRUE(DamagedCopies(dir.path()).empty());
}

// The player's progress is in the backups only; the new file's own backups must not push it out.
TEST(PrefStoreBackups, ANewLiveFileNeverRotatesOutTheLastBackupOfTheEarlierSave) {
    TempDir dir;
    WriteSession(dir.path(), 1);
    WriteSession(dir.path(), 2);  // backs up generation 1
    // Only the live file goes; the backups folder stays and is now the one place that holds
    // generation 1.
    fs::remove(dir / "prefs.db");
    // Twice as many opens as backups are kept, so a rotation that looked at age alone would have
    // dropped the earlier save's copy well before the end.
    for (int session = 1; session <= 2 * static_cast<int>(engine::PrefFile::kBackupsKept); ++session) {
        OpenStore(dir.path())->SetInt("session", session);
    }
    int newestEarlier = 0;
    for (const auto& backup : FilesStartingWith(dir / "backups", "prefs-")) {
        auto db = SqliteDb::Open(backup, SqliteDb::Mode::ReadOnly);
        ASSERT_TRUE(db) << db.error();
        auto generation = db->QueryText("SELECT value FROM prefs WHERE key = 'generation'");
        // Backups taken before a generation was written, or from the new file, have no such row.
        // They are skipped because std::stoi throws on empty text.
        if (generation && !generation->empty())
            newestEarlier = std::max(newestEarlier, std::stoi(*generation));
    }
    EXPECT_EQ(newestEarlier, 1) << "the backup holding the earlier save's progress was rotated out";
    // The protected backup of the earlier save may come on top of the usual number, hence the one
    // extra.
    EXPECT_LE(FilesStartingWith(dir / "backups", "prefs-").size(), engine::PrefFile::kBackupsKept + 1);
}

// Names the files to make read-only; the folder around them stays writable.
struct ReadOnlyCase {
    const char* name;
    std::vector<const char*> files;
};

class ReadOnlyLeftovers : public ::testing::TestWithParam<ReadOnlyCase> {};

// A store last opened from read-only media, or with its files copied read-only, leaves its log and index
// behind read-only; once the folder is writable again every later commit must work.
TEST_P(ReadOnlyLeftovers, AreMadeWritableAndSavingWorks) {
    TempDir live, left;
    auto running = OpenStore(live.path());
    // This store must stay open until the copies are made, since closing it would remove the log
    // and index that the test needs. It is released right after the copying.
    running->SetInt("a", 1);
    ASSERT_TRUE(running->Flush());
    for (const char* name : {"prefs.db", "prefs.db-wal", "prefs.db-shm"})
        fs::copy_file(live / name, left / name);
    running.reset();
    for (const char* name : GetParam().files) {
        // Replaces the whole mode, so each file ends up readable by everyone and writable by no
        // one.
        fs::permissions(left / name, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }

    engine::Log::Capture log;
    auto store = OpenStore(left.path());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("a", 0), 1);
    for (const char* name : GetParam().files) {
        EXPECT_TRUE(log.Contains((left / name).string())) << "the log names " << name;
        std::error_code ec;
        // Opening may remove or recreate the log and index, so a missing file is accepted; one
        // that is present must be writable by its owner.
        if (fs::exists(left / name, ec)) {
            EXPECT_NE(fs::status(left / name).permissions() & fs::perms::owner_write, fs::perms::none)
                << name;
        }
    }
    // Opening and reading could succeed on read-only files, so the proof is a new commit that a
    // later store reads back.
    store->SetInt("b", 2);
    EXPECT_TRUE(store->Flush()) << store->LastWriteError().value_or("");
    store.reset();
    EXPECT_EQ(OpenStore(left.path())->GetInt("b", 0), 2);
}

INSTANTIATE_TEST_SUITE_P(PrefStoreOpen, ReadOnlyLeftovers,
                         ::testing::Values(ReadOnlyCase{"index", {"prefs.db-shm"}},
                                           ReadOnlyCase{"log", {"prefs.db-wal"}},
                                           ReadOnlyCase{"all", {"prefs.db", "prefs.db-wal", "prefs.db-shm"}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
