// The log file on a small disk: however much the game logs, the files stay within their cap, and on a
// nearly full disk the file is paused so that the space is left to the save.
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Logs through the game's configuration, then puts the previous logger back.
uintmax_t BytesLoggedToFiles(const fs::path& dir, engine::Log::FileLimits limits, int lines) {
    const auto previous = spdlog::default_logger();
    EXPECT_TRUE(engine::Log::Configure(spdlog::level::off, dir / "hordeway.log", limits));
    const std::string text(200, 'x');
    for (int i = 0; i < lines; ++i) engine::Log::Info("line {} {}", i, text);
    spdlog::default_logger()->flush();
    spdlog::set_default_logger(previous);
    uintmax_t total = 0;
    for (const auto& entry : fs::directory_iterator(dir)) total += entry.file_size();
    return total;
}

TEST(LogFile, StaysWithinItsCapHoweverMuchIsLogged) {
    testing_support::TempDir dir;
    const engine::Log::FileLimits limits;
    // 8 MB of lines; what stays is at most the live file and the older ones kept, well under a megabyte.
    const uintmax_t total = BytesLoggedToFiles(dir.path(), limits, 40000);
    EXPECT_GT(total, limits.bytesPerFile) << "the lines reached the file";
    EXPECT_LE(total, limits.bytesPerFile * (limits.olderFilesKept + 1));
    EXPECT_LE(total, 1024u * 1024u) << "the log alone must not fill a small disk";
}

TEST(LogFile, IsPausedWhileTheDiskIsNearlyFull) {
    testing_support::TempDir dir;
    engine::Log::FileLimits limits;
    limits.keepFreeBytes = std::numeric_limits<uint64_t>::max();  // no disk has that much free
    EXPECT_EQ(BytesLoggedToFiles(dir.path(), limits, 1000), 0u);
}

}  // namespace
