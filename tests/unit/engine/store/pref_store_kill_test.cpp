// The promise the store exists for: a game killed at any moment loses nothing it was told is saved, and
// leaves a file that opens cleanly with whole frames in it.
#include <cstdint>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/store/PrefStore.h"
#include "engine/store/SqliteDb.h"

#include "tests/support/TempDir.h"

namespace {

using engine::PrefStore;
using engine::SqliteDb;

constexpr int kWritesPerFrame = 7;
constexpr int kFramesPerFlush = 5;

// Runs in the forked child: no gtest here, only the store, the pipe and _exit.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& dir, int reportFd) {
    auto opened = PrefStore::Open(dir);
    if (!opened) _exit(2);
    PrefStore& store = *opened.value();
    int64_t next = 0;
    for (int frame = 0; frame < 1000000; ++frame) {
        for (int i = 0; i < kWritesPerFrame; ++i, ++next) store.SetInt("k" + std::to_string(next), int(next));
        store.AppendOutbox("e" + std::to_string(frame));
        store.EndFrame();
        if (frame % kFramesPerFlush == kFramesPerFlush - 1 && store.Flush()) {
            const int64_t highest = next - 1;
            if (write(reportFd, &highest, sizeof highest) != sizeof highest) _exit(3);
        }
    }
    _exit(0);
}

class KilledMidStream : public ::testing::TestWithParam<int> {};

TEST_P(KilledMidStream, KeepsEveryConfirmedCommitAndWholeFrames) {
    const int reportsBeforeKill = GetParam();
    testing_support::TempDir dir;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        WriteUntilKilled(dir.path(), fds[1]);
    }
    close(fds[1]);

    int64_t confirmed = -1;
    int reports = 0;
    while (reports < reportsBeforeKill) {
        pollfd waitFor{fds[0], POLLIN, 0};
        ASSERT_EQ(poll(&waitFor, 1, 20000), 1) << "the writer child stopped reporting";
        int64_t value;
        ASSERT_EQ(read(fds[0], &value, sizeof value), static_cast<ssize_t>(sizeof value))
            << "child died early";
        confirmed = value;
        ++reports;
    }
    kill(child, SIGKILL);
    // Reports already in the pipe were confirmed before the kill; they count too.
    int64_t value;
    while (read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) confirmed = value;
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child ended on its own: " << status;

    int64_t keys = 0;
    {
        auto db = SqliteDb::Open(dir / "prefs.db", SqliteDb::Mode::ReadWriteCreate);
        ASSERT_TRUE(db) << db.error();
        EXPECT_EQ(db->QueryText("PRAGMA integrity_check").value(), "ok");
        keys = std::stoll(db->QueryText("SELECT count(*) FROM prefs").value());
        EXPECT_GT(keys, confirmed);
        EXPECT_EQ(keys % kWritesPerFrame, 0) << "a frame landed in part";
        // Frames commit in order, so what is there is exactly k0..k(keys-1), each with its own value.
        EXPECT_EQ(
            db->QueryText("SELECT count(*) FROM prefs WHERE type = 0 AND key = 'k' || value AND value < " +
                          std::to_string(keys))
                .value(),
            std::to_string(keys));
        // Events travel in the frame's transaction: one per frame on disk, in order.
        const int64_t frames = keys / kWritesPerFrame;
        auto events = db->Prepare("SELECT name FROM outbox ORDER BY id");
        ASSERT_TRUE(events);
        int64_t frame = 0;
        while (events->Step() == SQLITE_ROW) {
            ASSERT_EQ(events->ColumnText(0), "e" + std::to_string(frame)) << "events out of order";
            ++frame;
        }
        EXPECT_EQ(frame, frames);
    }

    auto store = PrefStore::Open(dir.path());
    ASSERT_TRUE(store.ok()) << store.error();
    EXPECT_TRUE(store.value()->TakeNotices().empty()) << "a killed game's file is not damaged";
    for (int64_t i = 0; i <= confirmed; ++i) {
        ASSERT_EQ(store.value()->GetInt("k" + std::to_string(i), -1), i)
            << "confirmed value k" << i << " lost";
    }
}

// Different kill points: just after open, and deep into the stream with the log well grown.
INSTANTIATE_TEST_SUITE_P(PrefStore, KilledMidStream, ::testing::Values(1, 17, 120));

}  // namespace
