// Analytics: progression events for every finish code, once-per-installation unique events, design
// events, and that every event reaches the outbox and the log.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/store/Prefs.h"
#include "game/RunFlow/QAnalytics.h"

#include "tests/support/EngineFixture.h"
#include "tests/support/TempStore.h"

namespace {

// Drives QAnalytics through its static Instance() and reads the results back from the outbox, the
// preferences and the log. The component is put into the scene by the fixture, so a test can call
// it at once. Progression events are built from world, wave and finish code, and the unique form
// also leaves a preference that keeps it from being sent again for the same world and outcome.
class AnalyticsTest : public ::testing::Test {
  protected:
    AnalyticsTest() { world.scene().CreateObject("Analytics").AddComponent<QAnalytics>(); }

    // What the end-of-run panel sends for one finished run.
    void FinishRun(int world_, int wave, int code) {
        // Normal goes before Unique; the expected outbox lists depend on this order.
        QAnalytics::Instance()->ProgressEvent(world_, wave, code);
        QAnalytics::Instance()->UniqueProgression(world_, wave, code);
    }

    // Declared before the world, so it is built first and destroyed last: the store still exists
    // while the engine tears its components down.
    testing_support::TempStore store;
    testing_support::EngineFixture world;
};

struct FinishedRun {
    int world;
    int wave;
    // The cases below expect 0 to end an event in "failed", 1 in "complete" and 2 in "quited".
    int code;
};

struct ProgressionCase {
    const char* name;
    std::vector<FinishedRun> runs;
    // The whole outbox in sending order; it is compared for equality, so an extra event fails the
    // case as well as a missing one.
    std::vector<std::string> expectedOutbox;
    // World number followed directly by the outcome, as in "2failed". The wave is not part of the
    // key.
    std::vector<std::string> expectedKeys;
};

class ProgressionTest : public AnalyticsTest, public ::testing::WithParamInterface<ProgressionCase> {};

TEST_P(ProgressionTest, SendsNormalEveryTimeAndUniqueOncePerChapterAndOutcome) {
    // The runs of one case share one store, so a flag set by an earlier run is met by the later
    // ones.
    for (const FinishedRun& run : GetParam().runs) FinishRun(run.world, run.wave, run.code);
    EXPECT_EQ(store.store().ReadOutbox(), GetParam().expectedOutbox);
    // A missing key reads as the default 0 and fails the check.
    for (const std::string& key : GetParam().expectedKeys)
        EXPECT_EQ(engine::Prefs::Store().GetInt(key, 0), 1) << key;
}

// In the first case {2, 4, 0} sends both forms and sets "2failed"; {2, 1, 0} then finds that key
// and sends only Normal, although its wave differs. Worlds 1 and 11 give "1failed" and "11failed",
// so neither blocks the other.
INSTANTIATE_TEST_SUITE_P(Runs, ProgressionTest,
                         ::testing::Values(ProgressionCase{"SecondDefeatInAChapterSendsOnlyNormal",
                                                           {{2, 4, 0}, {2, 1, 0}},
                                                           {"Progression:Normal:World_2:Wave_4_failed",
                                                            "Progression:Unique:World_2:Wave_4_failed",
                                                            "Progression:Normal:World_2:Wave_1_failed"},
                                                           {"2failed"}},
                                           ProgressionCase{"LeavingFromPauseIsQuited",
                                                           {{0, 3, 2}},
                                                           {"Progression:Normal:World_0:Wave_3_quited",
                                                            "Progression:Unique:World_0:Wave_3_quited"},
                                                           {"0quited"}},
                                           ProgressionCase{"OutcomesOfOneChapterAreSeparate",
                                                           {{1, 2, 0}, {1, 5, 1}},
                                                           {"Progression:Normal:World_1:Wave_2_failed",
                                                            "Progression:Unique:World_1:Wave_2_failed",
                                                            "Progression:Normal:World_1:Wave_5_complete",
                                                            "Progression:Unique:World_1:Wave_5_complete"},
                                                           {"1failed", "1complete"}},
                                           ProgressionCase{"ChapterOneAndElevenAreSeparate",
                                                           {{1, 0, 0}, {11, 0, 0}},
                                                           {"Progression:Normal:World_1:Wave_0_failed",
                                                            "Progression:Unique:World_1:Wave_0_failed",
                                                            "Progression:Normal:World_11:Wave_0_failed",
                                                            "Progression:Unique:World_11:Wave_0_failed"},
                                                           {"1failed", "11failed"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalyticsTest, UniqueProgressionIsRememberedAcrossARestart) {
    QAnalytics::Instance()->UniqueProgression(3, 4, 0);
    // Only the store is reopened; the world and its component stay alive.
    store.Reopen();
    // Wave 1 instead of 4, but the same world and outcome, so nothing may be added to the outbox.
    QAnalytics::Instance()->UniqueProgression(3, 1, 0);
    EXPECT_EQ(store.store().ReadOutbox(),
              std::vector<std::string>{"Progression:Unique:World_3:Wave_4_failed"});
}

TEST_F(AnalyticsTest, DesignEventGoesToTheLogAndTheOutboxAsItStands) {
    engine::Log::Capture log;
    QAnalytics::Instance()->DesignEvent("TalentTree:Level_3");
    // ProgressEvent alone sends no Unique event, so exactly two outbox entries are expected.
    QAnalytics::Instance()->ProgressEvent(0, 1, 1);
    EXPECT_TRUE(log.Contains("TalentTree:Level_3"));
    EXPECT_TRUE(log.Contains("Progression:Normal:World_0:Wave_1_complete"));
    EXPECT_EQ(store.store().ReadOutbox(),
              (std::vector<std::string>{"TalentTree:Level_3", "Progression:Normal:World_0:Wave_1_complete"}));
}

TEST_F(AnalyticsTest, InstanceSearchesInactiveObjectsAgainAfterDestruction) {
    QAnalytics* first = QAnalytics::Instance();
    ASSERT_NE(first, nullptr);
    engine::Destroy(first->gameObject());
    // A frame passes between the destruction and the check, so the instance need not be gone at
    // the moment Destroy returns.
    world.Frames(1);
    EXPECT_EQ(QAnalytics::Instance(), nullptr);

    engine::GameObject& hidden = world.scene().CreateObject("Analytics");
    // Deactivated before the component is added, so Instance() has to find one whose object was
    // never active while carrying it. The null result just above must not be remembered either.
    hidden.SetActive(false);
    QAnalytics& second = hidden.AddComponent<QAnalytics>();
    EXPECT_EQ(QAnalytics::Instance(), &second);
}

}  // namespace
