// The first chapter on the shipped content with zombies in it, through the same data loading and scene
// builders the app uses. The crowds must chase the car down and bite it, end with each wave, and the run
// must still finish in victory (the car has no health or weapons here, so nothing dies).
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "game/Damageable/Car/Runner.h"
#include "game/Damageable/DamageablesManager.h"
#include "game/Data/GameData.h"
#include "game/Scenes/GameScenes.h"
#include "game/WaveManager/RunObserver.h"

#include "tests/support/TempStore.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrameLimit = 60 * 60 * 10;

TEST(CrowdRunTest, FirstChapterWithCrowdsStillEndsInVictory) {
    auto data = hordeway::GameData::Load(HORDEWAY_CONTENT_DIR);
    ASSERT_TRUE(data.ok()) << data.error();
    testing_support::TempStore store;
    const std::string& zombieType = data.value()->damageableTypes.zombieType;

    engine::Engine engine;
    hordeway::RegisterGameScenes(engine, *data.value());
    ASSERT_TRUE(hordeway::SelectChapter(*data.value(), 0));
    engine.LoadSceneNow(hordeway::kGameplayScene);
    int bites = 0;
    Runner::Instance()->TakeDamageEvent.Add([&bites](DamagePack&) { ++bites; });

    size_t peakAlive = 0;
    int frames = 0;
    while (frames < kFrameLimit && !ReadRunResult().finished) {
        engine.Tick(kFrame);
        ++frames;
        const size_t alive = DamageablesManager::Instance()->GetDamageable(zombieType).size();
        peakAlive = std::max(peakAlive, alive);
    }
    const RunResult result = ReadRunResult();
    ASSERT_TRUE(result.finished) << "no finish after " << frames << " frames";
    EXPECT_EQ(result.outcome, 1);
    EXPECT_GT(peakAlive, 10u) << "crowds gathered";
    EXPECT_GT(bites, 0) << "zombies caught up with the car and bit it";
    EXPECT_TRUE(DamageablesManager::Instance()->GetDamageable(zombieType).empty())
        << "the run's end ended every zombie";
    RecordProperty("peakAlive", static_cast<int>(peakAlive));
    RecordProperty("bites", bites);
}

}  // namespace
