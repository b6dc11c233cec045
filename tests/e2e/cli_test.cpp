// The real binary on the shipped content, as a user runs it.
#include <csignal>
#include <fstream>
#include <sys/wait.h>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "tests/support/Process.h"
#include "tests/support/TempStore.h"

namespace {

using testing_support::RunProcess;
namespace fs = std::filesystem;

const std::string kBinary = HORDEWAY_BINARY;

// Takes the arguments by value so that the program's path can be put in front of them, where a
// process expects it.
testing_support::ProcessResult Hordeway(std::vector<std::string> args) {
    args.insert(args.begin(), kBinary);
    return RunProcess(args);
}

TEST(CommandLine, HelpVersionAndUnknownFlags) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* outputHas;
    };
    // Requests for information exit with 0, and a command line that cannot be used exits with 2.
    // In the second group the output must also name the flag or value at fault; `--runs` alone has
    // to point to `--autoplay`, the flag it depends on.
    const Case cases[] = {
        {{"--help"}, 0, "--profile"},
        {{"--version"}, 0, "hordeway"},
        {{"--no-such-flag"}, 2, "--no-such-flag"},
        {{"--log-level", "loud"}, 2, "loud"},
        {{"--frames", "-3"}, 2, "frames"},
        {{"--runs", "2"}, 2, "--autoplay"},
        {{"--autoplay", "--runs", "0"}, 2, "runs"},
    };
    for (const auto& c : cases) {
        auto r = Hordeway(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args[0] << "\n" << r.output;
        EXPECT_NE(r.output.find(c.outputHas), std::string::npos) << c.args[0] << "\n" << r.output;
    }
}

// Replaces the first number found in `j` by a string and returns its JSON pointer.
std::string BreakFirstNumber(nlohmann::json& j, const std::string& pointer = "") {
    // An empty result means "nothing found", so a document that is itself a number returns "/"
    // instead of its empty pointer. For {"a": {"b": [true, 5]}} the walk goes through "/a" and
    // "/a/b", gets nothing from index 0, replaces the 5 and returns "/a/b/1".
    if (j.is_number()) {
        j = "not a number";
        return pointer.empty() ? "/" : pointer;
    }
    if (j.is_object()) {
        for (auto& [k, v] : j.items()) {
            if (k == "$schema") continue;
            auto p = BreakFirstNumber(v, pointer + "/" + k);
            // The first hit ends the whole walk, so exactly one value in the document changes and
            // the pointer is certain to be the one at fault.
            if (!p.empty()) return p;
        }
    }
    if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i) {
            auto p = BreakFirstNumber(j[i], pointer + "/" + std::to_string(i));
            if (!p.empty()) return p;
        }
    }
    return "";
}

// The untouched content is checked first. Once that passes, a failure on the copy can be put down
// to the single value changed in it.
TEST(CheckContent, ShippedContentPassesAndABrokenCopyNamesFileAndPointer) {
    auto good = Hordeway({"--check-content"});
    EXPECT_EQ(good.exitCode, 0) << good.output;

    testing_support::TempDir dir;
    const fs::path copy = dir.path() / "content";
    fs::copy(HORDEWAY_CONTENT_DIR, copy, fs::copy_options::recursive);
    std::string brokenFile, brokenPointer;
    for (const auto& entry : fs::recursive_directory_iterator(copy)) {
        // Files directly inside a "schemas" folder are left alone: the test is about broken
        // content, not about a broken description of it.
        if (entry.path().extension() != ".json" || entry.path().parent_path().filename() == "schemas")
            continue;
        std::ifstream in(entry.path());
        nlohmann::json j = nlohmann::json::parse(in);
        brokenPointer = BreakFirstNumber(j);
        if (brokenPointer.empty()) continue;
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the binary reads it.
        std::ofstream(entry.path()) << j.dump(2);
        brokenFile = entry.path().filename().string();
        // One broken file is enough. Directory order is unspecified, so the file can differ
        // between machines, which is why its name is recorded and not fixed in the test.
        break;
    }
    ASSERT_FALSE(brokenFile.empty()) << "the shipped content has no number to break";
    auto bad = Hordeway({"--check-content", copy.string()});
    // Bad content exits with 1, unlike a bad command line, which exits with 2.
    EXPECT_EQ(bad.exitCode, 1) << bad.output;
    EXPECT_NE(bad.output.find(brokenFile), std::string::npos) << bad.output;
    EXPECT_NE(bad.output.find(brokenPointer), std::string::npos) << brokenPointer << "\n" << bad.output;
}

// Returns -1 for a missing file, table or key alike, so a caller can poll a store that does not
// exist yet. Opening read-only also means that this check never creates the file itself.
int ReadInt(const fs::path& db, const std::string& key) {
    sqlite3* h = nullptr;
    int value = -1;
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "SELECT value FROM prefs WHERE key = ?", -1, &st, nullptr);
        if (st) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW) value = sqlite3_column_int(st, 0);
            sqlite3_finalize(st);
        }
    }
    // SQLite usually hands out a handle even when opening fails, so it is closed on both paths;
    // closing null does nothing.
    sqlite3_close(h);
    return value;
}

std::string IntegrityCheck(const fs::path& db) {
    sqlite3* h = nullptr;
    std::string result = "cannot open";
    // Write access lets SQLite recover from a journal that a killed process left behind. There is
    // no create flag, so a missing store gives "cannot open" and not a new, empty and valid
    // database.
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "PRAGMA integrity_check", -1, &st, nullptr);
        if (st && sqlite3_step(st) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close(h);
    return result;
}

TEST(Profile, HeadlessRunsCreateTheStoreAndTheNextRunReadsItBack) {
    testing_support::TempDir dir;
    // Neither "nested" nor "profile" exists yet, so the first launch has to create both levels.
    const fs::path profile = dir.path() / "nested" / "profile";
    const fs::path report = dir.path() / "report.json";
    auto first = Hordeway(
        {"--headless", "--frames", "600", "--profile", profile.string(), "--report", report.string()});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_TRUE(fs::exists(profile / "prefs.db"));
    EXPECT_TRUE(fs::exists(profile / "logs" / "hordeway.log"));
    auto second = Hordeway({"--headless", "--frames", "600", "--profile", profile.string()});
    ASSERT_EQ(second.exitCode, 0) << second.output;
    // The second process can know that it is launch 2 only by reading what the first one stored.
    EXPECT_NE(second.output.find("launch 2"), std::string::npos) << second.output;

    std::ifstream in(report);
    auto j = nlohmann::json::parse(in);
    EXPECT_EQ(j["frames"], 600);
    // 600 frames at 60 per second make 10 seconds of game time, however fast the headless run
    // went.
    EXPECT_NEAR(j["sim_seconds"].get<double>(), 10.0, 0.01);
}

TEST(Profile, UnusableFolderGivesAClearMessageAndNonZeroExit) {
    testing_support::TempDir dir;
    // A plain file stands where the parent folder should be, so creating the profile fails
    // whatever rights the user has.
    const fs::path file = dir.path() / "a-file";
    std::ofstream(file) << "x";
    auto r = Hordeway({"--headless", "--frames", "1", "--profile", (file / "profile").string()});
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find((file / "profile").string()), std::string::npos) << r.output;
}

TEST(Profile, KillingTheGameNeverCorruptsTheStore) {
    testing_support::TempDir dir;
    const fs::path profile = dir.path() / "profile";
    // The profile is shared by all rounds and each round launches once, so `round` is also the
    // launch count expected on disk.
    for (int round = 1; round <= 3; ++round) {
        pid_t pid = testing_support::StartProcess({kBinary, "--headless", "--profile", profile.string()});
        // Kill it mid-run, once this launch has reached the disk (start-up time varies with the build),
        // a little later each round so the kill lands at different points of the store's work.
        for (int wait = 0; wait < 200 && ReadInt(profile / "prefs.db", "LaunchCount") < round; ++wait) {
            // At most 200 waits of 50 ms, about 10 seconds. A launch that never gets this far is
            // not waited for forever; the count check below then fails.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100 * round));
        // SIGKILL cannot be caught, so no shutdown code gets a chance to tidy the store.
        kill(pid, SIGKILL);
        int status = 0;
        // Waiting reaps the child and makes sure it is gone, with its file locks released, before
        // the store is opened here.
        waitpid(pid, &status, 0);
        EXPECT_EQ(IntegrityCheck(profile / "prefs.db"), "ok");
        EXPECT_EQ(ReadInt(profile / "prefs.db", "LaunchCount"), round) << "every launch so far is on disk";
    }
}

}  // namespace

namespace {

// A missing or malformed report makes parse throw, which fails the test at this point.
nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// Each run gets a fresh profile of its own; with a shared one the second would start from the
// first one's progress and the reports could differ for that reason alone.
TEST(HeadlessRun, FirstChapterRunsToVictoryAndTheSameSeedGivesTheSameReport) {
    testing_support::TempDir dir;
    nlohmann::json reports[2];
    for (int i = 0; i < 2; ++i) {
        const fs::path report = dir.path() / ("r" + std::to_string(i) + ".json");
        auto r = Hordeway({"--headless", "--autoplay", "--chapter", "0", "--seed", "42", "--profile",
                           (dir.path() / ("p" + std::to_string(i))).string(), "--report", report.string()});
        ASSERT_EQ(r.exitCode, 0) << r.output;
        reports[i] = ReadJson(report);
    }
    const auto& j = reports[0];
    EXPECT_EQ(j["outcome"], 1);
    EXPECT_EQ(j["chapter"], 0);
    EXPECT_EQ(j["vehicle"], "car");
    EXPECT_GE(j["max_round"].get<int>(), 3);
    EXPECT_EQ(j["waves_reached"], j["max_round"]);
    // A real fight: zombies died, cards were picked between waves and a weapon joined the first one.
    EXPECT_GT(j["kills"].get<int>(), 0);
    EXPECT_GT(j["peak_zombies"].get<int>(), 0);
    // There is one gap fewer than there are waves: with 3 waves, at least 2 level-ups.
    EXPECT_GE(j["level_ups"].get<int>(), j["max_round"].get<int>() - 1);
    EXPECT_GE(j["weapons"].size(), 2u);
    EXPECT_GT(j["coins"].get<double>(), 0.0) << "the end panel paid the victory";
    EXPECT_GE(j["rescues"].get<int>(), 1) << "the first wave holds a cage";
    // These three are measured in real time and differ from run to run. They are erased from both
    // reports, so everything else can be compared whole. `j` refers to reports[0] and loses them
    // too.
    for (const char* timing : {"wall_seconds", "frame_ms_p50", "frame_ms_p95"}) {
        reports[0].erase(timing);
        reports[1].erase(timing);
    }
    EXPECT_EQ(reports[0], reports[1]);
}

// The chapter flown by helicopter: the bot holds the screen and drags the reticle over the horde, so the
// hand-aimed gun is the one weapon and it does the killing.
TEST(HeadlessRun, TheHelicopterChapterIsFlownWithTheHandAimedGun) {
    testing_support::TempDir dir;
    const fs::path report = dir.path() / "r.json";
    auto r = Hordeway({"--headless", "--autoplay", "--chapter", "5", "--seed", "3", "--profile",
                       (dir.path() / "p").string(), "--report", report.string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto j = ReadJson(report);
    EXPECT_EQ(j["vehicle"], "helicopter");
    EXPECT_EQ(j["weapons"], nlohmann::json::array({"Minigun"}));
    EXPECT_GT(j["kills"].get<int>(), 0);
    EXPECT_EQ(j["outcome"], 1) << j.dump();
}

// Joins the first column of all rows, each followed by a line break; a NULL becomes an empty line.
// A store that cannot be opened or a query that does not compile gives an empty string, so a check
// for non-empty text catches those as well.
std::string ReadText(const fs::path& db, const std::string& sql) {
    sqlite3* h = nullptr;
    std::string value;
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr);
        if (st) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                const unsigned char* text = sqlite3_column_text(st, 0);
                value += text ? reinterpret_cast<const char*>(text) : "";
                value += "\n";
            }
            sqlite3_finalize(st);
        }
    }
    sqlite3_close(h);
    return value;
}

// The bot plays from the home page as a player would: Play, the cards, Continue, again. Each run's
// entry names the chapter it played and the progress after it, and the store keeps what the runs gave.
TEST(HeadlessRun, RunsInARowStartFromTheHomePageAndKeepTheirProgress) {
    testing_support::TempDir dir;
    const fs::path profile = dir.path() / "profile";
    const fs::path report = dir.path() / "runs.json";
    auto r = Hordeway({"--headless", "--autoplay", "--runs", "2", "--seed", "5", "--profile",
                       profile.string(), "--report", report.string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const nlohmann::json runs = ReadJson(report);
    // With `--runs` the report is an array with one entry per run, not the single object of a
    // plain run.
    ASSERT_TRUE(runs.is_array());
    ASSERT_EQ(runs.size(), 2u);
    // The profile is new, so the count starts at 0, and only a win raises it. A win followed by a
    // loss gives chapters 0 and 1, with cash_after 1 in both entries.
    int progress = 0;
    for (const auto& run : runs) {
        SCOPED_TRACE(run.dump());
        EXPECT_EQ(run["chapter"], progress) << "Play offers the chapter the profile reached";
        ASSERT_TRUE(run["outcome"] == 0 || run["outcome"] == 1);
        if (run["outcome"] == 1) ++progress;
        EXPECT_EQ(run["cash_after"], progress);
        EXPECT_GT(run["coins"].get<double>(), 0.0) << "every finished run pays something";
        EXPECT_GE(run["rescues"].get<int>(), 1) << "every chapter's first wave holds a cage";
    }
    const fs::path db = profile / "prefs.db";
    // The store must hold the same number as cash_after in the last entry, which shows that the
    // report and the disk agree after the process has ended.
    EXPECT_EQ(ReadInt(db, "PlayerMoney"), progress);
    EXPECT_GT(ReadInt(db, "KillCount"), 0);
    // The first run's rescues were spent on the BASE page before the second.
    const std::string levels = ReadText(db, "SELECT value FROM prefs WHERE key LIKE 'Hostage%Level'");
    EXPECT_NE(levels, "") << "a hostage kind rose a level";
    EXPECT_NE(ReadText(db, "SELECT key FROM prefs WHERE key LIKE 'Hostage%RescueCount'"), "");
    const std::string outbox = ReadText(db, "SELECT name FROM outbox ORDER BY id");
    EXPECT_NE(outbox.find("Progression:Normal:World_0:"), std::string::npos) << outbox;
    EXPECT_NE(outbox.find("Progression:Unique:World_0:"), std::string::npos) << outbox;
    const std::string keys = ReadText(db, "SELECT key FROM prefs");
    EXPECT_TRUE(keys.find("complete") != std::string::npos || keys.find("failed") != std::string::npos)
        << keys;
}

// The number is well formed but names no chapter; it still counts as a usage error, with exit code
// 2, and the message must repeat the number.
TEST(HeadlessRun, AChapterThatDoesNotExistIsABadCommandLine) {
    testing_support::TempDir dir;
    auto r = Hordeway({"--headless", "--chapter", "999", "--profile", dir.path().string()});
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("999"), std::string::npos) << r.output;
}

}  // namespace
