// The first chapter on the shipped content, through the same data loading and scene builders the app
// uses, with the card menus answered through the UI as a finger would: the crowds chase the car down, the
// weapons kill them, cards are picked between waves, and the run reaches its end.
#include <algorithm>

#include <gtest/gtest.h>

#include "game/Damageable/Car/Runner.h"
#include "game/Damageable/DamageablesManager.h"

#include "tests/scenario/ShippedRun.h"

namespace {

TEST(CrowdRunTest, FirstChapterIsFoughtToItsEnd) {
    scenario_test::ShippedRun run(0);
    ASSERT_TRUE(run.ok());
    const std::string& zombieType = run.data->damageableTypes.zombieType;
    int bites = 0;
    Runner::Instance()->TakeDamageEvent.Add([&bites](DamagePack&) { ++bites; });

    size_t peakAlive = 0;
    const int frames = run.Play([&] {
        const size_t alive = DamageablesManager::Instance()->GetDamageable(zombieType).size();
        peakAlive = std::max(peakAlive, alive);
    });
    const RunResult result = ReadRunResult();
    ASSERT_TRUE(result.finished) << "no finish after " << frames << " frames";
    EXPECT_TRUE(result.outcome == 0 || result.outcome == 1) << result.outcome;
    EXPECT_GT(result.kills, 0) << "the weapons killed zombies";
    EXPECT_GT(result.level_ups, 0) << "cards were picked";
    EXPECT_FALSE(result.weapons.empty());
    EXPECT_GT(peakAlive, 10u) << "crowds gathered";
    // Whether any zombie gets its teeth in depends on how the cards fell; the bite itself is covered
    // with real attackers in the car's health tests.
    RecordProperty("peakAlive", static_cast<int>(peakAlive));
    RecordProperty("bites", bites);
}

}  // namespace
