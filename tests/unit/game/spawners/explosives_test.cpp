// Explosives: hits counted whatever their damage, the blast on what stands around (zombies yes, the
// vehicle and buildings no), chains within one frame, the unloading wave's barrels all going off, and
// the three haptic pulses.
#include <algorithm>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/haptics/Haptics.h"
#include "engine/path/BezierPath.h"
#include "engine/path/PathCreator.h"
#include "game/Damageable/Buildings/Building.h"
#include "game/Damageable/Buildings/LevelContent.h"
#include "game/Damageable/Enemies/EnemyAssets.h"
#include "game/Damageable/Enemies/EnemyHealth.h"
#include "game/Damageable/Explosives/Explosive.h"
#include "game/Damageable/Explosives/ExplosiveDeath.h"
#include "game/Damageable/Explosives/ExplosiveHealth.h"
#include "game/Damageable/Explosives/ExplosiveSpawner.h"
#include "game/Damageable/Explosives/ExplosiveTemplate.h"

#include "tests/unit/game/spawners/SpawnerFixtures.h"

namespace {

using enemy_test::FakeTarget;
using enemy_test::ZombieWorld;
using spawner_test::Hit;

// Fixture for barrels made from a prefab, as in play. A barrel is destroyed soon after it goes
// off, so tests that look at it later hold an engine::Ref instead of the plain reference.
class ExplosiveTest : public ::testing::Test {
  protected:
    // Makes a new prefab for each call, so barrels in one test can differ in hits, damage and
    // radius. The returned reference is good only until the barrel is destroyed.
    Explosive& Barrel(engine::Vec3 at, float hits, float damage = 80.0f, float radius = 4.0f) {
        ExplosiveSettings settings;
        settings.hits = hits;
        settings.damage = damage;
        settings.radius = radius;
        engine::GameObject& copy =
            engine::Instantiate(MakeExplosivePrefab(settings, &run.types), at, glm::identity<engine::Quat>());
        return *copy.GetComponent<Explosive>();
    }
    // A Ref turns false once its object has been destroyed, so this can be asked when the barrel's
    // own reference may no longer be used.
    bool Gone(const engine::Ref<Explosive>& ref) { return !ref; }

    ZombieWorld run;
};

TEST_F(ExplosiveTest, EveryHitCostsOnePointWhateverItsDamage) {
    // The two damages lie far apart on purpose: 1 and 1000 must both take one point of three, so
    // the third hit sets the barrel off either way.
    for (float damage : {1.0f, 1000.0f}) {
        SCOPED_TRACE(damage);
        Explosive& barrel = Barrel({0.0f, 0.0f, 0.0f}, 3.0f);
        const engine::Ref<Explosive> ref(barrel);
        run.Frames(1);
        EXPECT_TRUE(barrel.IsActive());
        EXPECT_EQ(barrel.DamageableType(), "Explosive");
        Hit(barrel, damage);
        Hit(barrel, damage);
        EXPECT_TRUE(barrel.CanExplode);
        Hit(barrel, damage);
        EXPECT_FALSE(barrel.CanExplode);
        // The spent barrel still exists until the next frame, so further hits can reach it. They
        // must not take its health below zero, unlike a building's.
        Hit(barrel, damage);  // ignored
        EXPECT_FLOAT_EQ(barrel.GetComponent<ExplosiveHealth>()->CurrentHealth, 0.0f);
        // From here on the barrel is gone and only the Ref may be used. It also leaves the spot
        // free for the next turn of the loop, which places its barrel at the same point.
        run.Frames(1);
        EXPECT_TRUE(Gone(ref));
    }
}

TEST_F(ExplosiveTest, TheBlastHitsZombiesAroundOnceAndSparesTheVehicleAndBuildings) {
    auto kind = enemy_test::WalkerKind();
    kind->headDamageBoost = 2.0f;  // body and head both in the blast: still one hit
    EnemyKind& walker = run.AddKind(std::move(kind));
    // The car at 1.5 and the house centred about 3 away lie within the barrel's radius of 5, so
    // they are spared by what they are and not by their distance.
    FakeTarget& car = spawner_test::MakeCollidingCar(run, {1.5f, 0.0f, 0.0f});
    Enemy& near = run.Spawn(walker, {-2.0f, 0.0f, 0.0f}, nullptr, 500.0f, 1.0f);
    Enemy& far = run.Spawn(walker, {20.0f, 0.0f, 0.0f}, nullptr, 500.0f, 1.0f);
    engine::GameObject& house = run.scene().CreateObject("House");
    house.transform().SetPosition({0.0f, 1.0f, 3.0f});
    Building& building = BuildHittableBuilding(house, {2.0f, 2.0f, 2.0f}, 100.0f, false, &run.types);
    Explosive& barrel = Barrel({0.0f, 0.0f, 0.0f}, 1.0f, 80.0f, 5.0f);
    run.Frames(2);

    int carHits = 0;
    car.TakeDamageEvent.Add([&carHits](DamagePack&) { ++carHits; });
    int buildingHits = 0;
    building.TakeDamageEvent.Add([&buildingHits](DamagePack&) { ++buildingHits; });
    Hit(barrel, 1.0f);
    // 500 - 80 = 420: the blast counted once, although body and head are both in reach. The far
    // walker, 20 units away, keeps its 500.
    EXPECT_FLOAT_EQ(near.GetComponent<EnemyHealth>()->CurrentHealth, 420.0f);
    EXPECT_FLOAT_EQ(far.GetComponent<EnemyHealth>()->CurrentHealth, 500.0f);
    // The events are counted instead of the health, so even a hit that took nothing would show up
    // here.
    EXPECT_EQ(carHits, 0);
    EXPECT_EQ(buildingHits, 0);
}

TEST_F(ExplosiveTest, NeighboursWithinEachOthersRadiusGoOffInTheSameFrame) {
    // The default radius is 4 and the spacing 3. The first barrel reaches the second but not the
    // third at 6, so the third can be hit only through the second.
    Explosive& first = Barrel({0.0f, 0.0f, 0.0f}, 1.0f);
    Explosive& second = Barrel({3.0f, 0.0f, 0.0f}, 1.0f);
    Explosive& third = Barrel({6.0f, 0.0f, 0.0f}, 2.0f);  // one hit from its neighbour is not enough
    Explosive& apart = Barrel({30.0f, 0.0f, 0.0f}, 1.0f);
    run.Frames(2);
    Hit(first, 5.0f);
    // No frame has run since the hit, so the chain unfolds within that one call. The second's
    // blast reaches back to the first, which is already spent and ignores it, and so the chain
    // ends.
    EXPECT_FALSE(first.CanExplode);
    EXPECT_FALSE(second.CanExplode);
    EXPECT_TRUE(third.CanExplode);
    // The third had two points and loses one to the second's blast. The fourth stands 24 units
    // further on and is left alone.
    EXPECT_FLOAT_EQ(third.GetComponent<ExplosiveHealth>()->CurrentHealth, 1.0f);
    EXPECT_TRUE(apart.CanExplode);
}

TEST_F(ExplosiveTest, AnExplosionShakesThreeTimesAndLeavesItsRingBehind) {
    engine::Haptics::SetEnabled(true);
    // The haptics counters are shared by the whole process, so pulses from earlier tests would
    // otherwise be added to this count.
    engine::Haptics::ResetCounts();
    Explosive& barrel = Barrel({0.0f, 0.0f, 0.0f}, 1.0f, 80.0f, 3.0f);
    run.Frames(1);
    auto* death = barrel.GetComponent<ExplosiveDeath>();
    // Taken before the hit, because the death component goes away with its barrel and could not be
    // asked for the ring later.
    const engine::Ref<engine::GameObject> ring = death->damageaArea;
    Hit(barrel, 1.0f);
    run.Seconds(0.3f);
    EXPECT_EQ(engine::Haptics::PulseCount(engine::HapticStrength::Medium), 3u);
    ASSERT_TRUE(ring) << "the ring outlives the barrel";
    // The ring has been detached from the barrel, since a child would be destroyed together with
    // its parent. It then has to go by itself, which the check after four more seconds shows.
    EXPECT_EQ(ring.Get()->transform().parent(), nullptr);
    run.Seconds(4.0f);
    EXPECT_FALSE(ring);
}

TEST_F(ExplosiveTest, ASegmentScattersItsBarrelsAlongTheCurveAndTheUnloadSetsThemOff) {
    engine::GameObject& root = run.scene().CreateObject("Path");
    const std::vector<engine::Vec3> anchors = {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 100.0f}};
    auto curve = engine::BezierPath::FromAnchors(anchors, false);
    auto& creator = root.AddComponent<engine::PathCreator>(std::move(curve));
    auto& spawner = root.AddComponent<ExplosiveSpawner>();
    // The spawner's settings are filled in before the first frame runs, so they are complete by
    // the time it scatters its barrels.
    spawner.path = engine::Ref<engine::PathCreator>(creator);
    spawner.spawnCount = 5;
    ExplosiveSettings settings;
    settings.radius = 0.5f;  // apart enough not to chain
    spawner.explosive = MakeExplosivePrefab(settings, &run.types);
    run.Frames(2);
    ASSERT_EQ(spawner.explosives().size(), 5u);
    // Keeps its own Refs, because the spawner's list shrinks as barrels go off and could not tell
    // at the end whether they are gone.
    std::vector<engine::Ref<Explosive>> barrels;
    for (const DamageableRef& ref : spawner.explosives()) {
        auto* barrel = dynamic_cast<Explosive*>(ref.Get());
        const engine::Vec3 p = barrel->transform().position();
        // The curve runs straight along z from 0 to 100, so these bounds allow a scatter of 3
        // units to each side and past either end.
        EXPECT_LE(std::abs(p.x), 3.0f);
        EXPECT_GE(p.z, -3.0f);
        EXPECT_LE(p.z, 103.0f);
        barrels.emplace_back(barrel);
    }
    // The scatter is random: hit the barrel furthest from the others, so no neighbour goes off with it.
    auto loneliest = std::max_element(barrels.begin(), barrels.end(), [&](const auto& a, const auto& b) {
        // Distance from one barrel to its closest neighbour. Starting at the largest float lets
        // the first neighbour replace it, and the barrel itself is skipped, as its distance of 0
        // would always win.
        auto nearest = [&](const engine::Ref<Explosive>& one) {
            float d = std::numeric_limits<float>::max();
            for (const auto& other : barrels)
                if (other.Get() != one.Get())
                    d = std::min(d, glm::distance(one.Get()->transform().position(),
                                                  other.Get()->transform().position()));
            return d;
        };
        // The largest of these smallest distances marks the barrel with the most room around it.
        return nearest(a) < nearest(b);
    });
    Hit(*loneliest->Get(), 1.0f);
    // An exploded barrel leaves the list at once, before any frame has run. The unload then sets
    // off the remaining four and empties it.
    EXPECT_EQ(spawner.explosives().size(), 4u);
    spawner.OnUnloadWave();
    EXPECT_TRUE(spawner.explosives().empty());
    // The list is empty straight away, but the objects themselves need a frame to be destroyed.
    run.Frames(1);
    for (const auto& barrel : barrels) EXPECT_FALSE(barrel);
}

}  // namespace
