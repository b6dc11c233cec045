// The crowd spawner: batch pace and rests, the alive cap, special zombies, the pop-in, spawn points
// inside areas that travel, and the end of its zombies when the run finishes or the wave unloads.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "game/ChapterData/ChapterData.h"
#include "game/ChapterData/CurrentChapterData.h"
#include "game/Damageable/Enemies/CrowdSpawner/EnemyCrowdSpawner.h"
#include "game/Damageable/Enemies/EnemyHealth.h"
#include "game/Fernwick/Events/GameFinishedEvent.h"

#include "tests/unit/game/enemies/EnemyFixtures.h"

namespace {

using enemy_test::ZombieWorld;

/// A plan with a steady period (so batch times are exact) of `kind` zombies.
CrowdSpawnData SteadyPlan(float period, int maxCount, std::string kind = "walker") {
    CrowdSpawnData plan;
    // Start and minimum are equal, so easing between them leaves the period where it is, whatever
    // the rate curve gives.
    plan.startSpawnRate = period;
    plan.minSpawnRate = period;
    // The tests below rely on batches of maxCount + 1: 1 makes two zombies a batch, 0 makes one.
    plan.maxCount = maxCount;
    plan.enemyPrefab = {std::move(kind)};
    return plan;
}

class CrowdSpawnerTest : public ::testing::Test {
  protected:
    CrowdSpawnerTest() {
        // With the walker's base health of 10 this makes a crowd walker come in with 30, which the
        // special zombie test compares with a brute's plain 200.
        chapter.multiplier = 3.0f;
        current.chapterData = &chapter;
        auto walker = enemy_test::WalkerKind("walker");
        walker->movement = EnemyKind::Movement::Straight;  // no floor is baked here
        walker->speed = 0.5f;
        walker->data.baseHealth = 10.0f;
        run.AddKind(std::move(walker));
        auto brute = enemy_test::WalkerKind("brute");
        brute->movement = EnemyKind::Movement::Straight;
        brute->data.baseHealth = 200.0f;
        run.AddKind(std::move(brute));
        // Kept so that tests can check a zombie's Target is this very object.
        car = &run.MakeCar(engine::Vec3(0.0f, 0.0f, 0.0f));
    }

    /// A spawner with one area `scale` wide and deep under a node that the test moves.
    EnemyCrowdSpawner& MakeSpawner(engine::Vec3 scale = engine::Vec3(8.0f, 1.0f, 4.0f), float yaw = 0.0f) {
        engine::GameObject& root = run.scene().CreateObject("ZombieSpawner");
        root.transform().SetRotation(engine::Euler(0.0f, yaw, 0.0f));
        auto& spawner = root.AddComponent<EnemyCrowdSpawner>();
        // The spawner gets raw pointers to fixture members, and the wiring is done here so that it
        // is in place before a test loads a plan.
        spawner.typeHolder = &run.types;
        spawner.chapterData = &current;
        spawner.enemyAssets = &run.assets;
        // The curve overshoots to 1.2 half way and settles at 1.0; the pop-in test depends on both
        // values.
        spawner.scaleCurve.keys = {{0.0f, 0.0f}, {0.5f, 1.2f}, {1.0f, 1.0f}};
        // Overwritten by every call, so after a second MakeSpawner it means the newest spawner's
        // follower.
        follower = &run.scene().CreateObject("SpawnFollower", &root.transform());
        engine::GameObject& area = run.scene().CreateObject("Area", &follower->transform());
        area.transform().SetLocalPosition(engine::Vec3(0.0f, 0.0f, 10.0f));
        // The scale serves as the size of the area: 8 wide and 4 deep allows offsets up to 4 in x
        // and 2 in z from its centre.
        area.transform().SetLocalScale(scale);
        spawner.spawnAreas.push_back(engine::Ref<engine::GameObject>(area));
        return spawner;
    }

    ZombieWorld run;
    AutoChapterData chapter;
    CurrentChapterData current;
    enemy_test::FakeTarget* car = nullptr;
    engine::GameObject* follower = nullptr;
};

// With a period of 2 s the batches of two fall at about 0, 2, 4 and 6 s, giving 2, 4, 6 and 8
// alive. The fifth waits for the period and the rest, 6 + 2 + 10 = 18 s, and the sixth follows at
// 20 s.
TEST_F(CrowdSpawnerTest, BatchesComeAtThePeriodWithARestBeforeTheFifth) {
    EnemyCrowdSpawner& spawner = MakeSpawner();
    CrowdSpawnData plan = SteadyPlan(2.0f, 1);
    plan.restDuration = 10.0f;
    spawner.LoadSpawnData(plan);
    EXPECT_EQ(spawner.spawnCount(), 2) << "the first increase comes with the plan";
    EXPECT_EQ(spawner.AliveCount(), 0u) << "nothing before the spawner first ran";

    struct Check {
        float at;  // seconds since the plan
        size_t alive;
    };
    float now = 0.0f;
    for (const Check& c : {Check{0.1f, 2}, Check{1.9f, 2}, Check{2.1f, 4}, Check{6.1f, 8}, Check{17.9f, 8},
                           Check{18.2f, 10}, Check{20.2f, 12}}) {
        // Seconds takes a length of time, not a moment, so only the gap since the last check is
        // run. The checks sit 0.1 s or more off the batch times, which leaves room for the frame a
        // batch lands in.
        run.Seconds(c.at - now);
        now = c.at;
        EXPECT_EQ(spawner.AliveCount(), c.alive) << "at " << c.at << " s";
    }
}

TEST_F(CrowdSpawnerTest, SpawnPeriodEasesFromStartToMinimumAlongItsCurve) {
    EnemyCrowdSpawner& spawner = MakeSpawner();
    CrowdSpawnData plan = SteadyPlan(2.0f, 0);
    // A minimum of 0 makes the period 2 - 2 * curve(t / 10), so the curve can be read straight
    // from the result.
    plan.minSpawnRate = 0.0f;
    plan.rateFullDuration = 10.0f;
    plan.spawnRateCurve = {{0.0f, 0.0f}, {0.5f, 0.8f}, {1.0f, 1.0f}};
    spawner.LoadSpawnData(plan);
    EXPECT_FLOAT_EQ(spawner.currentSpawnRate(), 2.0f);
    // 5 s of 10 is the curve's middle key, 0.8, which leaves a period of 0.4 s.
    run.Seconds(5.0f);
    EXPECT_NEAR(spawner.currentSpawnRate(), 2.0f - 2.0f * 0.8f, 0.02f);
    // Now 11 s in, past the full duration, so the time into the curve has to be clamped to its end
    // for the period to be exactly 0.
    run.Seconds(6.0f);
    EXPECT_FLOAT_EQ(spawner.currentSpawnRate(), 0.0f) << "the last value stays";
}

TEST_F(CrowdSpawnerTest, SpawningHoldsWhileMoreThanTheCapAreAlive) {
    EnemyCrowdSpawner& spawner = MakeSpawner();
    CrowdSpawnData plan = SteadyPlan(0.1f, 0);
    plan.maxSpawnCount = 10;
    // Without this the rest before the fifth batch would hold spawning back, and the count could
    // stay low for a reason other than the cap.
    plan.restDuration = 0.0f;
    spawner.LoadSpawnData(plan);
    // Room for about thirty single batches, so it is the cap and not the time that ends the
    // growth: 10 alive is not more than 10 and lets one more in, 11 is.
    run.Seconds(3.0f);
    EXPECT_EQ(spawner.AliveCount(), 11u) << "the check comes before a batch, so one batch may pass the cap";

    IDamageable* first = spawner.damageables().front().Get();
    DamagePack kill{nullptr, 1000.0f};
    first->TakeDamage(kill);
    EXPECT_EQ(spawner.AliveCount(), 10u);
    // Five periods long, yet only one zombie may come, since 11 alive is over the cap again.
    run.Seconds(0.5f);
    EXPECT_EQ(spawner.AliveCount(), 11u) << "a death makes room for one more batch";
}

TEST_F(CrowdSpawnerTest, SpecialZombieComesOnTimeAtTheCapWithoutTheChapterMultiplier) {
    EnemyCrowdSpawner& spawner = MakeSpawner();
    CrowdSpawnData plan = SteadyPlan(0.5f, 0);
    // With a cap of 0 the first walker already blocks the crowd, so a second zombie can only be
    // the special one, which must pass by the cap.
    plan.maxSpawnCount = 0;
    plan.SpcialEnemies = {{20.0f, "brute"}};
    spawner.LoadSpawnData(plan);
    run.Seconds(19.9f);
    ASSERT_EQ(spawner.AliveCount(), 1u);
    // The list holds damageables, so Health and Target need the cast to Enemy. Index 0 is the
    // walker and index 1 the later brute, as the list keeps the order of spawning.
    auto* crowd = dynamic_cast<Enemy*>(spawner.damageables()[0].Get());
    EXPECT_FLOAT_EQ(crowd->Health, 30.0f) << "crowd health carries the chapter multiplier";
    run.Seconds(0.2f);
    ASSERT_EQ(spawner.AliveCount(), 2u);
    auto* special = dynamic_cast<Enemy*>(spawner.damageables()[1].Get());
    EXPECT_FLOAT_EQ(special->Health, 200.0f);
    EXPECT_TRUE(special->Target.Is(car));
}

TEST_F(CrowdSpawnerTest, EveryZombieAimsAtTheCarAndPopsIn) {
    EnemyCrowdSpawner& spawner = MakeSpawner();
    // A 5 s period keeps the second batch out of the roughly thirty frames watched here.
    spawner.LoadSpawnData(SteadyPlan(5.0f, 0));
    run.Frames(1);
    ASSERT_EQ(spawner.AliveCount(), 1u);
    auto* zombie = dynamic_cast<Enemy*>(spawner.damageables()[0].Get());
    EXPECT_TRUE(zombie->Target.Is(car));
    EXPECT_FLOAT_EQ(zombie->Damage, 4.0f);
    float peak = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
        // Read before the frame is run, so the scale at which the zombie first shows counts too.
        // The bound below is 1.1 rather than 1.2 because frames may fall on either side of the
        // curve's peak.
        peak = std::max(peak, zombie->transform().localScale().x);
        run.Frames(1);
    }
    EXPECT_GT(peak, 1.1f) << "the curve may overshoot";
    EXPECT_FLOAT_EQ(zombie->transform().localScale().x, 1.0f);
}

TEST_F(CrowdSpawnerTest, SpawnPointsStayInsideTheirAreaTurnedByTheSpawner) {
    struct Case {
        float yaw;
        float halfX;
        float halfZ;
    };
    // A quarter turn swaps the extents: 8 by 4 has halves of 4 and 2 at yaw 0, and 2 and 4 at yaw
    // 90.
    for (const Case& c : {Case{0.0f, 4.0f, 2.0f}, Case{90.0f, 2.0f, 4.0f}}) {
        EnemyCrowdSpawner& spawner = MakeSpawner(engine::Vec3(8.0f, 1.0f, 4.0f), c.yaw);
        // The areas ride with the follower; the spawner's own yaw turns the offsets, not the area's.
        follower->transform().SetPosition(engine::Vec3(5.0f, 0.0f, 30.0f));
        // Taken after the follower has moved, so points still drawn round the area's old place
        // would show up as offsets far too large.
        const engine::Vec3 centre = spawner.spawnAreas[0]->transform().position();
        float maxX = 0.0f;
        float maxZ = 0.0f;
        for (int i = 0; i < 400; ++i) {
            const engine::Vec3 offset = spawner.GetSpawnPosition() - centre;
            maxX = std::max(maxX, std::abs(offset.x));
            maxZ = std::max(maxZ, std::abs(offset.z));
            EXPECT_NEAR(offset.y, 0.0f, 1e-4f);
        }
        EXPECT_LE(maxX, c.halfX + 1e-3f) << "yaw " << c.yaw;
        EXPECT_LE(maxZ, c.halfZ + 1e-3f) << "yaw " << c.yaw;
        // The lower bounds catch points bunched at the centre as well as a turn that is ignored:
        // at yaw 90 an unturned area would reach only 2 in z, short of the 3.2 asked for.
        EXPECT_GT(maxX, c.halfX * 0.8f) << "yaw " << c.yaw;
        EXPECT_GT(maxZ, c.halfZ * 0.8f) << "yaw " << c.yaw;
        // Clears this case's spawner away before the next case builds its own under the same name.
        engine::Destroy(spawner.gameObject());
        run.Frames(1);
    }
}

TEST_F(CrowdSpawnerTest, RunEndEndsEveryZombieAndStopsSpawning) {
    EnemyCrowdSpawner& spawner = MakeSpawner();
    CrowdSpawnData plan = SteadyPlan(0.5f, 1);
    plan.restDuration = 0.0f;
    spawner.LoadSpawnData(plan);
    // Batches of two at 0, 0.5, 1, 1.5, 2 and 2.5 s make the 12 expected below; stopping at 2.9 s
    // keeps clear of the one due at 3 s.
    run.Seconds(2.9f);
    const size_t alive = spawner.AliveCount();
    ASSERT_EQ(alive, 12u);
    // Collected before the event because the spawner's list is empty after it. A Ref turns false
    // once its object is gone, which the last check uses.
    std::vector<engine::Ref<engine::GameObject>> bodies;
    for (const DamageableRef& zombie : spawner.damageables()) bodies.emplace_back(zombie->SceneObject());

    // The zombies leave the spawner's list and the manager during this call, with no frame in
    // between; their objects go only after Enemy::kDestroyDelay.
    Fernwick::GameFinishedEvent::Invoke(0);
    EXPECT_EQ(spawner.AliveCount(), 0u);
    EXPECT_EQ(run.killCounter.LocalValue(), 0.0f) << "cleared away at the end, not killed";
    EXPECT_TRUE(DamageablesManager::Instance()->GetDamageable("Zombie").empty());
    run.Seconds(Enemy::kDestroyDelay + 0.1f);
    EXPECT_EQ(spawner.AliveCount(), 0u) << "no batch after the end";
    EXPECT_TRUE(
        std::none_of(bodies.begin(), bodies.end(), [](const auto& b) { return static_cast<bool>(b); }));
}

TEST_F(CrowdSpawnerTest, UnloadingTheWaveEndsTheRemainingZombies) {
    EnemyCrowdSpawner& spawner = MakeSpawner();
    spawner.LoadSpawnData(SteadyPlan(0.5f, 0));
    run.Seconds(1.2f);
    ASSERT_EQ(spawner.AliveCount(), 3u);
    // Picked while the list still holds three, as the kill below takes an entry out and may shift
    // the others.
    IDamageable* survivor = spawner.damageables()[2].Get();
    int killed = 0;
    const engine::Action<Enemy&> onKilled([&killed](Enemy&) { ++killed; });
    // The handler refers to a local and the event belongs to the class, so it must be removed
    // before the test returns. Only EXPECT checks follow, because a failed ASSERT would return
    // early and skip the Remove.
    Enemy::KilledEvent().Add(onKilled);
    DamagePack kill{nullptr, 1000.0f};
    spawner.damageables()[0]->TakeDamage(kill);
    EXPECT_EQ(run.killCounter.LocalValue(), 1.0f);
    EXPECT_EQ(killed, 1);

    engine::Destroy(spawner.gameObject());
    run.Frames(1);
    EXPECT_TRUE(DamageablesManager::Instance()->GetDamageable("Zombie").empty()) << "all ended";
    EXPECT_EQ(run.killCounter.LocalValue(), 1.0f) << "the two cleared away are no kills";
    EXPECT_EQ(killed, 1) << "and earn no experience";
    DamagePack late{nullptr, 1000.0f};
    survivor->TakeDamage(late);
    EXPECT_EQ(run.killCounter.LocalValue(), 1.0f) << "an ended zombie is not ended again by a late hit";
    Enemy::KilledEvent().Remove(onKilled);
}

TEST_F(CrowdSpawnerTest, UnknownKindsAreLoggedAndLeftOut) {
    EnemyCrowdSpawner& spawner = MakeSpawner();
    CrowdSpawnData plan = SteadyPlan(0.5f, 0, "ghoul");
    plan.SpcialEnemies = {{1.0f, "giant"}};
    // Starts before the plan is loaded, so a message counts whether it is logged at loading or
    // when the zombie is due.
    engine::Log::Capture log;
    spawner.LoadSpawnData(plan);
    // Long enough for several crowd batches and for the special zombie due at 1 s.
    run.Seconds(2.0f);
    EXPECT_EQ(spawner.AliveCount(), 0u);
    EXPECT_TRUE(log.Contains("'ghoul'"));
    EXPECT_TRUE(log.Contains("'giant'"));
}

}  // namespace
