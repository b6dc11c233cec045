// The smaller zombie sources: a dormant group alerted once (by a call or a death), trigger streams that
// overlap, sleepers woken by the vehicle's volume, the progress schedule, and the boss's death that
// grants one pick for a real kill only.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "game/Damageable/Enemies/Enemy.h"
#include "game/Damageable/Enemies/EnemyHealth.h"
#include "game/Damageable/Enemies/Zombie/AreaEnemySpawner.h"
#include "game/Damageable/Enemies/Zombie/SingleZombieSpawner.h"
#include "game/Damageable/Enemies/Zombie/TriggerEnemySpawner.h"
#include "game/Damageable/Enemies/Zombie/ZombieBossDeath.h"
#include "game/Damageable/Enemies/Zombie/ZombieSpawnerData.h"
#include "game/Damageable/Enemies/Zombie/ZombieTriggerArea.h"
#include "game/WaveManager/PathData.h"

#include "tests/unit/game/spawners/SpawnerFixtures.h"

namespace {

using enemy_test::FakeTarget;
using enemy_test::ZombieWorld;
using spawner_test::Hit;
using spawner_test::MakeCollidingCar;

// Keeps the order and length of the list; a reference that does not lead to an Enemy becomes a
// null entry. The result is a snapshot, so it still holds zombies that later leave the spawner's
// own list.
std::vector<Enemy*> ZombiesOf(const std::vector<DamageableRef>& refs) {
    std::vector<Enemy*> out;
    for (const DamageableRef& ref : refs) out.push_back(dynamic_cast<Enemy*>(ref.Get()));
    return out;
}

class ZombieSpawnersTest : public ::testing::Test {
  protected:
    // The spawners take a pointer to the kind's data, so the kind is added to the world before any
    // group is built.
    ZombieSpawnersTest() { walker = &run.AddKind(enemy_test::WalkerKind()).data; }

    // Builds a group whose area is a child object centred on the group. The child's scale is the
    // full size of the area, so a size of 6 along x allows 3 units to either side. The fields are
    // filled in before the test runs its next frame.
    AreaEnemySpawner& AreaGroup(int count, engine::Vec3 at, engine::Vec3 size) {
        engine::GameObject& object = run.scene().CreateObject("AreaGroup");
        object.transform().SetPosition(at);
        auto& spawner = object.AddComponent<AreaEnemySpawner>();
        spawner.enemyCount = count;
        spawner.enemyPrefab = {walker};
        engine::GameObject& area = run.scene().CreateObject("SpawnArea", &object.transform());
        area.transform().SetLocalScale(size);
        spawner.spawnArea = engine::Ref<engine::GameObject>(area);
        return spawner;
    }

    ZombieWorld run;
    const EnemyData* walker = nullptr;
};

// Checks the group before and after one kill: all eight zombies wander without a target, then the
// seven survivors chase the car.
TEST_F(ZombieSpawnersTest, ADormantGroupWandersInItsAreaUntilOneDeathAlertsTheRest) {
    FakeTarget& car = run.MakeCar({0.0f, 0.0f, -30.0f});
    AreaEnemySpawner& group = AreaGroup(8, {10.0f, 0.0f, 5.0f}, {6.0f, 1.0f, 4.0f});
    // The first zombie comes at once and the eighth 7 × 0.05 = 0.35 s later, so one second leaves
    // ample room.
    run.Seconds(1.0f);  // eight placed 0.05 s apart
    std::vector<Enemy*> zombies = ZombiesOf(group.spawnedDamageables());
    ASSERT_EQ(zombies.size(), 8u);
    for (Enemy* zombie : zombies) {
        ASSERT_NE(zombie, nullptr);
        EXPECT_FALSE(zombie->Target) << "dormant zombies have no target";
        const engine::Vec3 p = zombie->transform().position();
        // The area is 6 by 4 units around (10, 5), so the limits are half of each, plus a little
        // for rounding.
        EXPECT_LE(std::abs(p.x - 10.0f), 3.0f + 1e-4f);
        EXPECT_LE(std::abs(p.z - 5.0f), 2.0f + 1e-4f);
    }
    EXPECT_FALSE(group.IsLoaded());

    // The damage is far above a walker's health. The death itself must raise the alert, as nothing
    // here calls StartAttacking.
    Hit(*zombies[3], 1000.0f);
    EXPECT_TRUE(group.IsLoaded());
    EXPECT_EQ(group.spawnedDamageables().size(), 7u);
    for (Enemy* zombie : ZombiesOf(group.spawnedDamageables())) EXPECT_TRUE(zombie->Target.Is(&car));
}

// The alert is raised while one of four zombies stands, which separates those it reaches from
// those placed later.
TEST_F(ZombieSpawnersTest, AnAlertComesOnceAndZombiesPlacedAfterItKeepWandering) {
    FakeTarget& car = run.MakeCar({0.0f, 0.0f, -30.0f});
    AreaEnemySpawner& group = AreaGroup(4, {0.0f, 0.0f, 0.0f}, {4.0f, 1.0f, 4.0f});
    run.Frames(1);  // the first zombie comes at once
    ASSERT_EQ(group.spawnedDamageables().size(), 1u);
    group.StartAttacking();
    // The other three need 3 × 0.05 = 0.15 s, so the group is complete well before this ends.
    run.Seconds(0.5f);
    std::vector<Enemy*> zombies = ZombiesOf(group.spawnedDamageables());
    ASSERT_EQ(zombies.size(), 4u);
    EXPECT_TRUE(zombies[0]->Target.Is(&car));
    for (size_t i = 1; i < zombies.size(); ++i) EXPECT_FALSE(zombies[i]->Target) << i;
    // A later death calls the alert again, which does nothing.
    Hit(*zombies[0], 1000.0f);
    // The one zombie that had a target is dead and out of the list, so the three left must all
    // still be without one.
    for (Enemy* zombie : ZombiesOf(group.spawnedDamageables())) EXPECT_FALSE(zombie->Target);
}

// The zombies are collected before the group is destroyed, because the list belongs to the group.
TEST_F(ZombieSpawnersTest, AGroupEndsItsZombiesWhenItGoesWithItsWave) {
    run.MakeCar({0.0f, 0.0f, -30.0f});
    AreaEnemySpawner& group = AreaGroup(3, {0.0f, 0.0f, 0.0f}, {4.0f, 1.0f, 4.0f});
    run.Seconds(0.5f);
    std::vector<Enemy*> zombies = ZombiesOf(group.spawnedDamageables());
    ASSERT_EQ(zombies.size(), 3u);
    engine::Destroy(group.gameObject());
    run.Frames(1);
    for (Enemy* zombie : zombies) EXPECT_FALSE(zombie->IsAlive);
}

TEST_F(ZombieSpawnersTest, TriggerStreamsOverlapStandOnTheGroundAndChaseAtOnce) {
    FakeTarget& car = run.MakeCar({0.0f, 0.0f, -30.0f});
    engine::GameObject& object = run.scene().CreateObject("Stream");
    // The height of 7 is there for the ground check below: zombies that took over the spawner's
    // height would fail it.
    object.transform().SetPosition({5.0f, 7.0f, 5.0f});
    auto& stream = object.AddComponent<TriggerEnemySpawner>();
    stream.enemyPrefab = {walker};
    stream.spawnCount = 3;
    stream.spawnRate = 0.5f;
    stream.spawnRange = 2.0f;
    run.Frames(1);

    // Two calls in a row start two releases of three zombies that run side by side; the second
    // neither replaces the first nor waits for it. The total goes 2, 4, 6 at 0, 0.5 and 1 s.
    stream.StartAttacking();
    stream.StartAttacking();
    EXPECT_EQ(stream.spawnedDamageables().size(), 2u) << "the first of each release comes at once";
    // The extra 0.05 s puts each count just past a release step, here 0.55 s and then 1.05 s, and
    // not right on it.
    run.Seconds(0.55f);
    EXPECT_EQ(stream.spawnedDamageables().size(), 4u);
    run.Seconds(0.5f);
    EXPECT_EQ(stream.spawnedDamageables().size(), 6u);
    // Two more seconds would bring further zombies if a release ran past its spawnCount; 2 × 3 = 6
    // is the end.
    run.Seconds(2.0f);
    ASSERT_EQ(stream.spawnedDamageables().size(), 6u);
    for (Enemy* zombie : ZombiesOf(stream.spawnedDamageables())) {
        EXPECT_TRUE(zombie->Target.Is(&car));
        const engine::Vec3 p = zombie->transform().position();
        EXPECT_FLOAT_EQ(p.y, 0.0f) << "released at ground height whatever the spawner's";
        // The range is a radius on the ground around the spawner, so height is left out of the
        // distance.
        EXPECT_LE(std::hypot(p.x - 5.0f, p.z - 5.0f), 2.0f + 1e-4f);
    }
    // Killed zombies leave the list; the rest end with the spawner.
    std::vector<Enemy*> zombies = ZombiesOf(stream.spawnedDamageables());
    // The snapshot keeps all six, so the last loop covers the zombie killed here as well as the
    // five that end with the spawner.
    Hit(*zombies[0], 1000.0f);
    EXPECT_EQ(stream.spawnedDamageables().size(), 5u);
    engine::Destroy(object);
    run.Frames(1);
    for (Enemy* zombie : zombies) EXPECT_FALSE(zombie->IsAlive);
}

class SleeperTest : public ZombieSpawnersTest {
  protected:
    // The area is only 0.01 units wide, so the sleepers stand practically at the given point and a
    // test can place the car relative to them. Each one gets a trigger volume of 6 by 3 by 6 units
    // from the prefab.
    SingleZombieSpawner& Sleepers(int count, engine::Vec3 at) {
        engine::GameObject& object = run.scene().CreateObject("Sleepers");
        auto& spawner = object.AddComponent<SingleZombieSpawner>();
        spawner.spawnCount = count;
        spawner.enemyPrefab = {walker};
        spawner.triggerArea = MakeZombieTriggerAreaPrefab({6.0f, 3.0f, 6.0f});
        engine::GameObject& area = run.scene().CreateObject("Area", &object.transform());
        area.transform().SetPosition(at);
        area.transform().SetLocalScale({0.01f, 1.0f, 0.01f});
        spawner.spawnAreas = {engine::Ref<engine::GameObject>(area)};
        return spawner;
    }
    // The volumes hang below the spawner's object, and each leads to its sleeper through enemy().
    std::vector<ZombieTriggerArea*> Volumes(SingleZombieSpawner& spawner) {
        return spawner.gameObject().GetComponentsInChildren<ZombieTriggerArea>(true);
    }
};

// The wait runs from the first touch. The car is inside for three frames only, and the two checks
// lie on either side of the 1.5 s mark.
TEST_F(SleeperTest, TheVehicleWakesASleeperOneAndAHalfSecondsAfterFirstTouchEvenIfItLeft) {
    FakeTarget& car = MakeCollidingCar(run, {0.0f, 0.0f, -40.0f});
    SingleZombieSpawner& spawner = Sleepers(1, {0.0f, 0.0f, 0.0f});
    run.Frames(2);
    std::vector<ZombieTriggerArea*> volumes = Volumes(spawner);
    ASSERT_EQ(volumes.size(), 1u);
    Enemy* zombie = volumes[0]->enemy();
    ASSERT_NE(zombie, nullptr);
    EXPECT_FALSE(zombie->Target);

    // One unit from the centre is well inside the volume, which reaches 3 units along z; the
    // starting point 40 units away is well outside.
    car.transform().SetPosition({0.0f, 0.0f, 1.0f});
    run.Frames(3);
    EXPECT_TRUE(volumes[0]->TargetFound());
    car.transform().SetPosition({0.0f, 0.0f, -40.0f});  // drives on; the wait does not restart
    // Together with the three frames of contact this stays below 1.5 s. The next 0.5 s brings the
    // time to at least 1.7 s, past the wake-up.
    run.Seconds(1.2f);
    EXPECT_FALSE(zombie->Target);
    run.Seconds(0.5f);
    EXPECT_TRUE(zombie->Target.Is(&car));
}

// Both sleepers share one spot, so a single touch starts both waits and only the kill tells them
// apart.
TEST_F(SleeperTest, ASleeperKilledBeforeItsWaitEndsIsSkipped) {
    FakeTarget& car = MakeCollidingCar(run, {0.0f, 0.0f, -40.0f});
    SingleZombieSpawner& spawner = Sleepers(2, {0.0f, 0.0f, 0.0f});
    run.Frames(2);
    std::vector<ZombieTriggerArea*> volumes = Volumes(spawner);
    ASSERT_EQ(volumes.size(), 2u);
    Enemy* first = volumes[0]->enemy();
    Enemy* second = volumes[1]->enemy();
    car.transform().SetPosition({0.0f, 0.0f, 0.0f});
    run.Frames(3);
    // Only a few frames have passed since the touch, so this death falls inside the 1.5 s wait;
    // the 2 s that follow go beyond it.
    Hit(*first, 1000.0f);
    run.Seconds(2.0f);
    EXPECT_FALSE(first->Target) << "dead before its wake-up";
    EXPECT_TRUE(second->Target.Is(&car));
}

// Each entry pairs a progress threshold with the spawners it alerts. IsLoaded on the two groups
// shows which entries have fired.
TEST_F(ZombieSpawnersTest, TheProgressScheduleFiresEachEntryOncePerFrameInOrder) {
    run.MakeCar({0.0f, 0.0f, -30.0f});
    engine::GameObject& pathObject = run.scene().CreateObject("Path");
    auto& path = pathObject.AddComponent<PathData>();
    AreaEnemySpawner& early = AreaGroup(1, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    AreaEnemySpawner& late = AreaGroup(1, {5.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    auto& schedule = pathObject.AddComponent<ZombieSpawnerData>();
    schedule.spawners = {{0.2f, {}, {engine::Ref<EnemySpawner>(early)}},
                         {0.3f, {}, {engine::Ref<EnemySpawner>(late)}}};
    run.Frames(2);
    EXPECT_FALSE(early.IsLoaded()) << "no path handed over: nothing fires";
    schedule.LoadPathData(path);
    run.Frames(1);
    EXPECT_FALSE(early.IsLoaded());
    // This passes both thresholds, 0.2 and 0.3, in one jump, so only the limit of one entry per
    // frame holds the second group back.
    path.PathProgress = 0.5f;
    run.Frames(1);
    EXPECT_TRUE(early.IsLoaded());
    EXPECT_FALSE(late.IsLoaded()) << "one entry per frame";
    run.Frames(1);
    EXPECT_TRUE(late.IsLoaded());
    // After the last entry has fired, the schedule stays on it and does not step past the end of
    // the list.
    EXPECT_EQ(schedule.CurrentSpawnerData(), &schedule.spawners[1]);
}

// The event is reached through a static call and is not part of the fixture, so the handler added
// in the constructor must be removed in the destructor. Otherwise a later boss death would call
// into a fixture that is gone.
class BossDeathTest : public ::testing::Test {
  protected:
    BossDeathTest() {
        auto kind = enemy_test::WalkerKind("boss");
        kind->isBoss = true;
        kind->headDamageBoost = 1.5f;
        // The kind is moved into the world here, so its flags are set first, and later code goes
        // through the returned reference.
        boss = &run.AddKind(std::move(kind));
        handler = [this] { ++granted; };
        ZombieBossDeath::BossKilledEvent().Add(handler);
    }
    ~BossDeathTest() override { ZombieBossDeath::BossKilledEvent().Remove(handler); }

    ZombieWorld run;
    EnemyKind* boss = nullptr;
    int granted = 0;
    // Kept as a member so that Remove gets the same handler that Add was given.
    engine::Action<> handler;
};

// Two hits of 60 each exceed the 50 the boss is spawned with: the first kills, and the second must
// not grant another pick.
TEST_F(BossDeathTest, AKillByDamageGrantsOnePickAndTheBodyKeepsItsColliders) {
    Enemy& enemy = run.Spawn(*boss, engine::Vec3(0.0f), nullptr, 50.0f, 1.0f);
    run.Frames(1);
    ASSERT_NE(enemy.GetComponent<ZombieBossDeath>(), nullptr);
    Hit(enemy, 60.0f);
    Hit(enemy, 60.0f);  // a hit on the corpse changes nothing
    run.Frames(2);
    EXPECT_EQ(granted, 1);
    EXPECT_TRUE(enemy.GetComponent<ZombieBossDeath>()->HasDied());
    for (engine::Collider* collider : enemy.gameObject().GetComponentsInChildren<engine::Collider>(true))
        EXPECT_TRUE(collider->enabled()) << collider->gameObject().name();
}

// The boss is hurt but alive when it is cleaned up. HasDied still turns true, so the grant has to
// depend on how the boss ended and not on that flag alone.
TEST_F(BossDeathTest, TheCleanUpAtAWavesEndGrantsNothing) {
    Enemy& enemy = run.Spawn(*boss, engine::Vec3(0.0f), nullptr, 50.0f, 1.0f);
    run.Frames(1);
    Hit(enemy, 10.0f);
    enemy.DestroyDamageable();
    run.Frames(2);
    EXPECT_EQ(granted, 0);
    EXPECT_TRUE(enemy.GetComponent<ZombieBossDeath>()->HasDied());
}

}  // namespace
