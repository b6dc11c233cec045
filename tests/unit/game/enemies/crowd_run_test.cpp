// The first chapter on the shipped content with zombies in it: the Gameplay scene as the app builds it
// plus the crowd spawner and the level's walkable surface. The crowds must chase the car down and bite
// it, end with each wave, and the run must still finish in victory (the car has no health or weapons
// here, so nothing dies).
#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "engine/content/ContentRoot.h"
#include "engine/core/Core.h"
#include "game/ChapterData/ChapterLoader.h"
#include "game/Damageable/Car/Runner.h"
#include "game/Damageable/DamageableTypeHolder.h"
#include "game/Damageable/DamageablesManager.h"
#include "game/Damageable/Enemies/EnemyAssets.h"
#include "game/Damageable/Enemies/LevelNavigation.h"
#include "game/Fernwick/Events/GameEventAssets.h"
#include "game/Fernwick/GameResources/GameResourceAssets.h"
#include "game/Scenes/GameplayScene.h"
#include "game/WaveManager/RunObserver.h"

#include "tests/support/TempStore.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrameLimit = 60 * 60 * 10;

TEST(CrowdRunTest, FirstChapterWithCrowdsStillEndsInVictory) {
    engine::content::ContentRoot content(HORDEWAY_CONTENT_DIR);
    auto chapters = LoadChapters(content);
    ASSERT_TRUE(chapters.ok()) << chapters.error();
    auto enemies = LoadEnemies(content);
    ASSERT_TRUE(enemies.ok()) << enemies.error();

    testing_support::TempStore store;
    Fernwick::GameEventAssets events;
    Fernwick::GameResourceAssets resources;
    DamageableTypeHolder types;
    GameplaySceneRefs refs;
    refs.events = &events;
    refs.resources = &resources;
    refs.currentChapterData = chapters.value()->currentChapterData.get();
    refs.typeHolder = &types;
    refs.gameplay = &chapters.value()->gameplay;
    refs.zombieSpawner = MakeCrowdSpawnerPrefab(*enemies.value(), &types, refs.currentChapterData);
    const auto* chapter = dynamic_cast<const LoadedChapterData*>(refs.currentChapterData->chapterData);
    ASSERT_TRUE(chapter && chapter->level);
    refs.addManagers = [chapter](engine::GameObject& managers) {
        auto baked = BakeLevelNavMesh(managers.scene(), *chapter->level);
        ASSERT_TRUE(baked.ok()) << baked.error();
    };

    engine::Engine engine;
    engine.RegisterScene(
        {"Gameplay", [&refs](engine::Scene& scene) { BuildGameplayScene(scene, refs); }, {}});
    engine.LoadSceneNow("Gameplay");
    int bites = 0;
    Runner::Instance()->TakeDamageEvent.Add([&bites](DamagePack&) { ++bites; });

    size_t peakAlive = 0;
    int frames = 0;
    while (frames < kFrameLimit && !ReadRunResult().finished) {
        engine.Tick(kFrame);
        ++frames;
        const size_t alive = DamageablesManager::Instance()->GetDamageable(types.zombieType).size();
        peakAlive = std::max(peakAlive, alive);
    }
    const RunResult result = ReadRunResult();
    ASSERT_TRUE(result.finished) << "no finish after " << frames << " frames";
    EXPECT_EQ(result.outcome, 1);
    EXPECT_GT(peakAlive, 10u) << "crowds gathered";
    EXPECT_GT(bites, 0) << "zombies caught up with the car and bit it";
    EXPECT_TRUE(DamageablesManager::Instance()->GetDamageable(types.zombieType).empty())
        << "the run's end ended every zombie";
    RecordProperty("peakAlive", static_cast<int>(peakAlive));
    RecordProperty("bites", bites);
}

}  // namespace
