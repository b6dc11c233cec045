// The store on a failing disk, through a VFS that refuses writes on demand: what was committed before
// stays, what was refused waits in memory and reaches the disk by itself once space returns, and the log
// beside the file never grows without bound.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <thread>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/store/PrefStore.h"

#include "tests/support/FaultyVfs.h"
#include "tests/support/OpenStore.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::PrefStore;
using testing_support::FaultyVfs;
using testing_support::TempDir;

using testing_support::OpenStore;

constexpr int kKeys = 300;

// Enough pages that a commit takes many writes, so a failure can land anywhere inside it.
void WriteBatch(PrefStore& store, const std::string& prefix, int value) {
    for (int i = 0; i < kKeys; ++i)
        store.SetString(prefix + std::to_string(i), std::string(100, 'a' + i % 26));
    store.SetInt(prefix + "value", value);
}

void ExpectBatch(const PrefStore& store, const std::string& prefix, int value) {
    EXPECT_EQ(store.GetInt(prefix + "value", -1), value) << prefix;
    for (int i = 0; i < kKeys; ++i) {
        ASSERT_EQ(store.GetString(prefix + std::to_string(i), ""), std::string(100, 'a' + i % 26))
            << prefix << i;
    }
}

bool WaitUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// How many waiting changes the writer reported saving after the failure ended; -1 when it said nothing.
int WaitingChangesSaved(const engine::Log::Capture& log) {
    for (const auto& line : log.Lines()) {
        int count = 0;
        if (line.find("after an earlier failure") != std::string::npos &&
            std::sscanf(line.c_str(), "Saved %d waiting changes", &count) == 1) {
            return count;
        }
    }
    return -1;
}

struct FaultCase {
    const char* name;
    int writesBeforeFailure;  // inside the refused commit
    int code;
};

class FailingDisk : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FailingDisk, QuittingWhileItFailsKeepsEveryEarlierCommit) {
    TempDir dir;
    {
        FaultyVfs vfs;
        auto store = OpenStore(dir.path());
        WriteBatch(*store, "old", 1);
        ASSERT_TRUE(store->Flush());

        vfs.FailAfterWrites(GetParam().writesBeforeFailure, GetParam().code);
        WriteBatch(*store, "new", 2);
        store->SetInt("oldvalue", 99);
        EXPECT_FALSE(store->Flush());
        const auto error = store->LastWriteError();
        ASSERT_TRUE(error.has_value());
        EXPECT_NE(error->find((dir / "prefs.db").string()), std::string::npos) << *error;
        EXPECT_EQ(store->DiskFull(), GetParam().code == SQLITE_FULL) << *error;
        EXPECT_GT(vfs.RefusedWrites(), 0);
        ExpectBatch(*store, "new", 2);  // memory keeps what the disk refused
        store.reset();                  // the game quits with the disk still failing
    }
    auto store = OpenStore(dir.path());
    ASSERT_TRUE(store);
    ExpectBatch(*store, "old", 1);
    EXPECT_FALSE(store->HasKey("newvalue")) << "a refused commit leaves nothing half-written";
}

TEST_P(FailingDisk, ChangesWaitInMemoryAndAreSavedUnaskedOnceItRecovers) {
    TempDir dir;
    engine::Log::Capture log;
    {
        FaultyVfs vfs;
        auto store = OpenStore(dir.path());
        WriteBatch(*store, "old", 1);
        store->AppendOutbox("before");
        ASSERT_TRUE(store->Flush());

        vfs.FailAfterWrites(GetParam().writesBeforeFailure, GetParam().code);
        WriteBatch(*store, "new", 2);
        EXPECT_FALSE(store->Flush());
        // A long session on a full disk: the same keys change every frame, with clears and events in
        // between. What reaches the disk later must be what memory says, in the order it happened.
        for (int frame = 0; frame < 500; ++frame) {
            store->SetInt("frame", frame);
            if (frame == 100) store->DeleteKey("newvalue");
            if (frame == 200) store->SetInt("newvalue", 3);
            if (frame % 100 == 0) store->AppendOutbox("frame" + std::to_string(frame));
            store->EndFrame();
        }
        EXPECT_TRUE(store->LastWriteError().has_value());

        vfs.Heal();
        // No new change, no Flush: the writer tries again by itself.
        EXPECT_TRUE(WaitUntil([&] { return !store->LastWriteError().has_value(); }))
            << store->LastWriteError().value_or("");
        EXPECT_FALSE(store->DiskFull());
        const int saved = WaitingChangesSaved(log);
        EXPECT_GT(saved, kKeys) << "the recovery is logged with what it saved";
        EXPECT_LT(saved, kKeys + 20) << "the waiting changes are merged, one per key";
        store.reset();
    }
    auto store = OpenStore(dir.path());
    ASSERT_TRUE(store);
    ExpectBatch(*store, "old", 1);
    for (int i = 0; i < kKeys; ++i) ASSERT_TRUE(store->HasKey("new" + std::to_string(i)));
    EXPECT_EQ(store->GetInt("newvalue", -1), 3);
    EXPECT_EQ(store->GetInt("frame", -1), 499);
    EXPECT_EQ(store->ReadOutbox(),
              (std::vector<std::string>{"before", "frame0", "frame100", "frame200", "frame300", "frame400"}));
}

INSTANTIATE_TEST_SUITE_P(PrefStore, FailingDisk,
                         ::testing::Values(FaultCase{"full_at_first_write", 0, SQLITE_FULL},
                                           FaultCase{"full_after_one_write", 1, SQLITE_FULL},
                                           FaultCase{"full_mid_commit", 6, SQLITE_FULL},
                                           FaultCase{"io_error_mid_commit", 3, SQLITE_IOERR_WRITE}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrefStoreLog, StaysSmallOverManyCommits) {
    TempDir dir;
    auto store = OpenStore(dir.path());
    uintmax_t largest = 0;
    for (int frame = 0; frame < 400; ++frame) {
        store->SetString("k" + std::to_string(frame % 20), std::string(3000, 'a' + frame % 26));
        ASSERT_TRUE(store->Flush());
        std::error_code ec;
        largest = std::max(largest, fs::file_size(dir / "prefs.db-wal", ec));
    }
    // A few hundred kilobytes at most, however long the session: the log is folded in and cut back.
    EXPECT_LT(largest, 512u * 1024) << "the write-ahead log grew to " << largest << " bytes";
}

}  // namespace
