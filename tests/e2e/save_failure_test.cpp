// The real binary when its save cannot be written or holds numbers out of range: the run's report is still
// written, and a counter at its limit does not overflow.
#include <filesystem>
#include <fstream>

#include <climits>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/store/PrefStore.h"

#include "tests/support/Process.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::RunProcess;

// The shell caps every file the game writes at 64 KB (512-byte blocks) and lets writes beyond it fail
// instead of killing the process: the save's log soon needs more, so its commits fail, as on a full disk.
testing_support::ProcessResult HordewayWithFilesCapped(std::vector<std::string> args) {
    args.insert(args.begin(),
                {"/bin/sh", "-c", "ulimit -f 128; trap '' XFSZ; exec \"$0\" \"$@\"", HORDEWAY_BINARY});
    return RunProcess(args);
}

TEST(SaveFailure, TheReportIsStillWrittenWhenTheLastSaveFails) {
    testing_support::TempDir dir;
    const fs::path report = dir / "report.json";
    auto run = HordewayWithFilesCapped({"--headless", "--chapter", "0", "--frames", "3000", "--profile",
                                        (dir / "profile").string(), "--report", report.string()});
    ASSERT_NE(run.output.find("the save could not be written"), std::string::npos)
        << "the fixture must make the final save fail:\n"
        << run.output;
    EXPECT_EQ(run.exitCode, 1) << run.output;
    ASSERT_TRUE(fs::exists(report)) << run.output;
    std::ifstream in(report);
    const auto j = nlohmann::json::parse(in);
    EXPECT_EQ(j["frames"], 3000);
}

TEST(SaveFailure, ALaunchCountOutOfRangeNeitherOverflowsNorGoesBelowOne) {
    const struct {
        int stored;
        const char* shown;
    } cases[] = {{INT_MAX, "(launch 2147483647)"}, {-5, "(launch 1)"}, {INT_MIN, "(launch 1)"}};
    for (const auto& c : cases) {
        testing_support::TempDir dir;
        {
            auto store = engine::PrefStore::Open(dir.path());
            ASSERT_TRUE(store) << store.error();
            store.value()->SetInt("LaunchCount", c.stored);
        }
        auto run =
            RunProcess({HORDEWAY_BINARY, "--headless", "--frames", "5", "--profile", dir.path().string()});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find(c.shown), std::string::npos) << run.output;
    }
}

}  // namespace
