// The first-run tutorials on the real binary: a fresh profile whose runs are lost (--dev-fragile-car)
// is led by the bot through both tutorials as a player would be; the store keeps their flags and the
// two talents bought through them, and the report lists those purchases as the tutorial's.
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/store/PrefStore.h"

#include "tests/support/Process.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

TEST(TutorialBot, AFreshProfileLosingItsRunsGoesThroughBothTutorials) {
    testing_support::TempDir dir;
    const fs::path profile = dir.path() / "profile";
    const fs::path report = dir.path() / "report.json";
    auto r = testing_support::RunProcess({HORDEWAY_BINARY, "--headless", "--autoplay", "--runs", "4",
                                          "--dev-fragile-car", "--seed", "9", "--profile", profile.string(),
                                          "--report", report.string(), "--log-level", "warn"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(report);
    const auto runs = nlohmann::json::parse(in);
    ASSERT_EQ(runs.size(), 4u);
    SCOPED_TRACE(runs.dump());
    for (const auto& run : runs) {
        EXPECT_EQ(run["outcome"], 0) << "a fragile car loses every run";
        EXPECT_EQ(run["chapter"], 0) << "Play, pressed as the hand showed, starts the first chapter";
    }
    EXPECT_TRUE(runs[0]["purchases"].empty()) << "nothing to buy before the first defeat";

    // Right after the first defeat: the two guided purchases, the first two nodes of the chain.
    const auto& guided = runs[1]["purchases"];
    int tutorialTalents = 0;
    for (const auto& p : guided) {
        if (!p.value("tutorial", false)) continue;
        EXPECT_EQ(p["kind"], "talent");
        EXPECT_EQ(p["level"], ++tutorialTalents);
    }
    EXPECT_EQ(tutorialTalents, 2);
    for (size_t i = 2; i < runs.size(); ++i) {
        for (const auto& p : runs[i]["purchases"]) EXPECT_FALSE(p.value("tutorial", false)) << "shown once";
    }

    auto store = engine::PrefStore::Open(profile);
    ASSERT_TRUE(store) << store.error();
    EXPECT_EQ((*store)->GetInt("EnterGameTutorial", 0), 1);
    EXPECT_EQ((*store)->GetInt("UpgradeTelentTreeTutorial", 0), 1);
    EXPECT_GE((*store)->GetInt("TalentTreeLevel", 0), 2);
    EXPECT_FLOAT_EQ((*store)->GetFloat("LoseCount", 0.0f), 4.0f);
}

// Straight to a chapter the bot skips the home page, and with it a tutorial waiting there.
TEST(TutorialBot, StraightToAChapterTheTutorialWaitsForALaterVisit) {
    testing_support::TempDir dir;
    const fs::path profile = dir.path() / "profile";
    auto r = testing_support::RunProcess({HORDEWAY_BINARY, "--headless", "--autoplay", "--chapter", "0",
                                          "--dev-fragile-car", "--seed", "4", "--profile", profile.string(),
                                          "--log-level", "warn"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    auto store = engine::PrefStore::Open(profile);
    ASSERT_TRUE(store) << store.error();
    EXPECT_FALSE((*store)->HasKey("EnterGameTutorial"));
    EXPECT_FLOAT_EQ((*store)->GetFloat("LoseCount", 0.0f), 1.0f) << "the run was played";
}

}  // namespace
