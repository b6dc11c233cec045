// How a run ends, on the shipped content and through the same scene builders and data loading the app
// uses, with the card menus answered through the UI as a finger would. The wave paths are driven
// kFastForward times quicker so that a whole chapter fits a test: the finish, the end panel, the pause
// button in the seconds between, a defeat between two waves, and which zombie deaths are kills.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "game/ChapterData/ChapterData.h"
#include "game/ChapterData/ChapterLoader.h"
#include "game/ChapterData/ChapterRewardCalculator.h"
#include "game/Damageable/Car/Runner.h"
#include "game/Damageable/Car/RunnerHealth.h"
#include "game/Damageable/DamagePack.h"
#include "game/Damageable/DamageablesManager.h"
#include "game/Damageable/Enemies/Enemy.h"
#include "game/Damageable/Enemies/EnemyAssets.h"
#include "game/Damageable/Enemies/EnemyHealth.h"
#include "game/Damageable/Enemies/Zombie/EnemySpawner.h"
#include "game/Data/GameData.h"
#include "game/Fernwick/GameResources/Cash.h"
#include "game/Qorv/QDataCollector/QDataCollector.h"
#include "game/Qorv/QResource/QResource.h"
#include "game/Scenes/GameScenes.h"
#include "game/WaveManager/PathData.h"
#include "game/WaveManager/RunObserver.h"
#include "game/WaveManager/WaveManager.h"
#include "game/_UI/Gameplay/GameFinishPanel.h"
#include "game/_UI/Gameplay/RunScreens.h"
#include "game/_UI/SkillSelectMenu/SkillMenuBot.h"

#include "tests/support/TempStore.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesPerSecond = 60;
constexpr float kFastForward = 8.0f;
// Far more than a fast-forwarded chapter needs; a run that has not finished by then is stuck.
constexpr int kFrameLimit = kFramesPerSecond * 60 * 4;
// The end panel comes 2 s after the finish; this is well past it.
constexpr int kPanelFrames = kFramesPerSecond * 3;
// A queued tap lands over the next two frames.
constexpr int kTapFrames = 3;

struct ObjectIdLess {
    bool operator()(const engine::ObjectId& a, const engine::ObjectId& b) const {
        return std::pair(a.index, a.generation) < std::pair(b.index, b.generation);
    }
};

class RunEndTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto loaded = hordeway::GameData::Load(HORDEWAY_CONTENT_DIR);
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        data = std::move(loaded).value();
        engine.AddHooks(input);
        hordeway::RegisterGameScenes(engine, *data);
    }
    void TearDown() override { engine.RemoveHooks(input); }

    /// Starts chapter 0 in "Gameplay" with every wave's path driven kFastForward times quicker.
    void StartRun() {
        ASSERT_TRUE(hordeway::SelectChapter(*data, 0));
        engine.LoadSceneNow(hordeway::kGameplayScene);
        WaveManager* waves = WaveManager::Instance();
        ASSERT_NE(waves, nullptr);
        coinsAtStart = Coins();
        waves->LoadPathEvent.Add([this](PathData* path) {
            path->speed *= kFastForward;
            ++pathsLoaded;
            if (ReadRunResult().finished) ++pathsLoadedAfterFinish;
        });
    }

    /// One frame, with the card menus answered and `watch` called after it.
    void Tick() {
        engine.Tick(kFrame);
        cards.Step(engine.scene());
        ++frames;
        if (watch) watch();
    }
    void Tick(int count) {
        for (int i = 0; i < count; ++i) Tick();
    }
    /// Ticks until `done` holds, at most kFrameLimit frames in all; false when it never did.
    bool TickUntil(const std::function<bool()>& done) {
        while (!done()) {
            if (frames >= kFrameLimit) return false;
            Tick();
        }
        return true;
    }
    bool TickToFinish() {
        return TickUntil([] { return ReadRunResult().finished; });
    }

    /// A tap where a finger would put it; false when `name` is not on screen.
    bool Tap(const std::string& name) {
        if (!engine::ui::Press(engine.scene(), name).ok()) return false;
        Tick(kTapFrames);
        return true;
    }

    float Kills() const { return data->currencies->killCounter.LocalValue(); }
    float Coins() const { return data->currencies->coinQResource.Value(); }
    static float CarHealth() {
        RunnerHealth* health = engine::FindFirstObjectByType<RunnerHealth>();
        return health ? health->CurrentHealth() : -1.0f;
    }
    static std::string RoundText() {
        GameFinishPanel* panel = engine::FindFirstObjectByType<GameFinishPanel>(true);
        engine::ui::Text* text = panel ? panel->txtRound.Get() : nullptr;
        return text ? text->text : "";
    }
    static size_t ZombiesListed() {
        DamageablesManager* registry = DamageablesManager::Instance();
        return registry ? registry->GetDamageable(kZombieType).size() : 0;
    }
    /// The reward calculator's full-chapter amount for `reached` waves at progress 0.
    float CoinsFor(int reached, int total) const {
        return data->chapters->rewardCalculator->CalculateCoinReward(0, reached, total);
    }

    static constexpr const char* kZombieType = "Zombie";

    testing_support::TempStore store;
    std::unique_ptr<hordeway::GameData> data;
    engine::InputSystem input;
    engine::Engine engine;
    SkillMenuBot cards;
    std::function<void()> watch;
    int frames = 0;
    int pathsLoaded = 0;
    int pathsLoadedAfterFinish = 0;
    float coinsAtStart = 0.0f;
};

// During the two seconds between the victory and the end panel, pause and its home must not cost the
// player the win: the coins, the stars and the chapter progress all still arrive.
TEST_F(RunEndTest, AWinSurvivesThePauseButtonBeforeTheEndPanel) {
    StartRun();
    ASSERT_EQ(Fernwick::Cash::Value(), 0);
    ASSERT_TRUE(TickToFinish()) << "no finish after " << frames << " frames";
    ASSERT_EQ(ReadRunResult().outcome, 1) << "the fast-forwarded chapter is won";

    Tick(kFramesPerSecond / 2);
    EXPECT_FALSE(Tap(kPauseButtonName)) << "no pause once the run is won";
    EXPECT_FALSE(Tap(kPauseHomeButtonName)) << "so no way home that skips the result";
    ASSERT_EQ(engine.scene().name(), hordeway::kGameplayScene);

    ASSERT_TRUE(TickUntil([] { return !RoundText().empty(); })) << "the end panel follows the clip";
    Tick(kPanelFrames);
    const int total = ReadRunResult().max_round;
    EXPECT_EQ(RoundText(), std::to_string(total) + "/" + std::to_string(total));
    EXPECT_FLOAT_EQ(Coins() - coinsAtStart, CoinsFor(total, total));
    ASSERT_TRUE(Tap(kContinueButtonName)) << "the end panel is up";
    ASSERT_TRUE(TickUntil([this] { return engine.scene().name() == hordeway::kMainMenuScene; }));
    Tick(2);
    EXPECT_EQ(Fernwick::Cash::Value(), 1) << "the next chapter is unlocked";
}

// A car destroyed between two waves ends the loop: no next path or crowd comes, the end panel reports
// and pays the waves actually reached, and nothing counts on behind it.
TEST_F(RunEndTest, ADefeatBetweenWavesStopsTheWaveLoop) {
    StartRun();
    WaveManager* waves = WaveManager::Instance();
    ASSERT_TRUE(TickUntil([waves] {
        const PathData* path = waves->CurrentPath();
        return path && path->PathProgress >= 1.0f;
    })) << "the first wave drives to its end";
    ASSERT_EQ(waves->CurrentRound(), 0);
    ASSERT_GT(waves->MaxRound(), 1);
    // The path reports its end a frame later, and the loop leaves its wait the frame after.
    Tick(3);

    // The killing bite, as a zombie would deal it (repeated while the car's short invincibility lasts).
    for (int i = 0; i < kFramesPerSecond && !ReadRunResult().finished; ++i) {
        if (Runner* car = Runner::Instance()) {
            DamagePack bite;
            bite.Damage = 1.0e6f;
            car->TakeDamage(bite);
        }
        if (!ReadRunResult().finished) Tick();
    }
    ASSERT_TRUE(ReadRunResult().finished);
    ASSERT_EQ(ReadRunResult().outcome, 0);
    Tick();
    const float kills = Kills();
    const size_t zombies = ZombiesListed();

    Tick(kPanelFrames + kFramesPerSecond * 2);
    EXPECT_EQ(pathsLoadedAfterFinish, 0) << "no wave is loaded after the finish";
    EXPECT_EQ(waves->CurrentRound(), 0);
    EXPECT_LE(ZombiesListed(), zombies) << "no crowd spawns behind the end panel";
    EXPECT_EQ(Kills(), kills) << "the kill counter stands still";
    const int total = waves->MaxRound();
    EXPECT_EQ(RoundText(), "1/" + std::to_string(total));
    EXPECT_FLOAT_EQ(Coins() - coinsAtStart, CoinsFor(1, total)) << "one wave reached, one wave paid";
}

// Only zombies brought down by damage are kills: those cleared away when their wave unloads or the run
// ends add nothing to the kill counter and raise no kill (which would earn experience).
TEST_F(RunEndTest, OnlyZombiesKilledByDamageCountAsKills) {
    StartRun();
    std::set<engine::ObjectId, ObjectIdLess> killed, cleared;
    int killEvents = 0;
    int killEventsAfterFinish = 0;
    const engine::Action<Enemy&> onKilled([&](Enemy&) {
        ++killEvents;
        if (ReadRunResult().finished) ++killEventsAfterFinish;
    });
    Enemy::KilledEvent().Add(onKilled);
    bool finished = false;
    watch = [&] {
        if (finished) return;
        finished = ReadRunResult().finished;
        for (EnemyHealth* health : engine::FindObjectsByType<EnemyHealth>()) {
            Enemy* enemy = health->enemy.Get();
            if (!enemy || enemy->isDecor || enemy->IsAlive) continue;
            (health->CurrentHealth <= 0.0f ? killed : cleared).insert(enemy->Id());
        }
    };
    ASSERT_TRUE(TickToFinish()) << "no finish after " << frames << " frames";
    watch = nullptr;
    Tick(kPanelFrames);
    Enemy::KilledEvent().Remove(onKilled);

    ASSERT_GT(ReadRunResult().max_round, 1) << "at least one wave unloaded";
    EXPECT_GT(killed.size(), 0u) << "the weapons killed zombies";
    EXPECT_GT(cleared.size(), 0u) << "some zombies were cleared away, not killed";
    EXPECT_EQ(Kills(), static_cast<float>(killed.size()));
    EXPECT_EQ(killEvents, static_cast<int>(killed.size()));
    EXPECT_EQ(killEventsAfterFinish, 0);
}

// Left on the end panel, the run's world no longer plays on: zombies that were closing in on the car
// at the finish stop, the car is not bitten, and the counters the panel sits over stand still.
TEST_F(RunEndTest, NothingChangesBehindTheEndPanel) {
    StartRun();
    WaveManager* waves = WaveManager::Instance();
    const CrowdSpawnData* plan = data->chapters->currentChapterData->chapterData->GetSpawner(0);
    ASSERT_TRUE(plan && !plan->enemyPrefab.empty());
    const EnemyData* kind = data->enemies->Find(plan->enemyPrefab.front());
    ASSERT_NE(kind, nullptr);

    // A pack closing in as the last wave ends, as a building's release or a wakened group would be.
    ASSERT_TRUE(TickUntil([waves] {
        const PathData* path = waves->CurrentPath();
        return waves->CurrentRound() + 1 == waves->MaxRound() && path && path->PathProgress >= 0.97f;
    }));
    Runner* car = Runner::Instance();
    ASSERT_NE(car, nullptr);
    std::vector<engine::Ref<Enemy>> pack;
    for (int i = 0; i < 8; ++i) {
        const float angle = 0.785f * static_cast<float>(i);
        const engine::Vec3 at =
            car->transform().position() + engine::Vec3(std::cos(angle), 0.0f, std::sin(angle)) * 4.0f;
        Enemy& zombie =
            EnemySpawner::SpawnZombie(*kind, at, waves->CurrentRound(), car, &data->damageableTypes);
        zombie.LoadHealth(1.0e6f);  // the weapons must not settle this before the finish
        pack.emplace_back(zombie);
    }
    ASSERT_TRUE(TickToFinish()) << "no finish after " << frames << " frames";
    ASSERT_EQ(ReadRunResult().outcome, 1);
    const float health = CarHealth();
    const engine::Vec3 carAt = car->transform().position();
    std::vector<float> gaps;
    for (const engine::Ref<Enemy>& zombie : pack) {
        const Enemy* z = zombie.Get();
        gaps.push_back(z ? glm::distance(z->transform().position(), carAt) : 0.0f);
    }
    ASSERT_GT(health, 0.0f);
    // The panel follows the end clip, whose pace is not the frames': wait for what it shows.
    ASSERT_TRUE(TickUntil([this] { return !RoundText().empty() && Coins() > 0.0f; }));
    Tick(kPanelFrames);
    const float kills = Kills();
    const float coins = Coins();
    const std::string round = RoundText();

    Tick(kFramesPerSecond * 30);
    EXPECT_EQ(CarHealth(), health) << "the car is not bitten behind the panel";
    EXPECT_EQ(Kills(), kills);
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(RoundText(), round);
    for (size_t i = 0; i < pack.size(); ++i) {
        if (const Enemy* z = pack[i].Get()) {
            EXPECT_GE(glm::distance(z->transform().position(), carAt), gaps[i] - 0.05f)
                << "zombie " << i << " came no closer after the finish";
        }
    }
}

}  // namespace
