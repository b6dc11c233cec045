// The first chapter on the shipped content, through the same data loading and scene builders the app
// uses, with the card menus answered through the UI as a finger would: the crowds chase the car down, the
// weapons kill them, cards are picked between waves, and the run reaches its end.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "game/Damageable/Car/Runner.h"
#include "game/Damageable/DamageablesManager.h"
#include "game/Data/GameData.h"
#include "game/Scenes/GameScenes.h"
#include "game/WaveManager/RunObserver.h"
#include "game/_UI/SkillSelectMenu/SkillMenuBot.h"

#include "tests/support/TempStore.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrameLimit = 60 * 60 * 10;

TEST(CrowdRunTest, FirstChapterIsFoughtToItsEnd) {
    auto data = hordeway::GameData::Load(HORDEWAY_CONTENT_DIR);
    ASSERT_TRUE(data.ok()) << data.error();
    testing_support::TempStore store;
    const std::string& zombieType = data.value()->damageableTypes.zombieType;

    engine::Engine engine;
    // The bot's taps go through the real input path.
    engine::InputSystem input;
    engine.AddHooks(input);
    hordeway::RegisterGameScenes(engine, *data.value());
    ASSERT_TRUE(hordeway::SelectChapter(*data.value(), 0));
    engine.LoadSceneNow(hordeway::kGameplayScene);
    int bites = 0;
    Runner::Instance()->TakeDamageEvent.Add([&bites](DamagePack&) { ++bites; });

    size_t peakAlive = 0;
    int frames = 0;
    SkillMenuBot cards;
    while (frames < kFrameLimit && !ReadRunResult().finished) {
        engine.Tick(kFrame);
        cards.Step(engine.scene());
        ++frames;
        const size_t alive = DamageablesManager::Instance()->GetDamageable(zombieType).size();
        peakAlive = std::max(peakAlive, alive);
    }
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
    engine.RemoveHooks(input);
}

}  // namespace
