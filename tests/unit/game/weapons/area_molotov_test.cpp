// The molotov: bombs per throw from the data holder, landing within 3 units of the vehicle, burn ticks
// twice a second from the landing until the bomb's time is up, damage from the holder, and the stop at
// the run's end.
#include <gtest/gtest.h>

#include "game/Weapons/Molotov/MolotovLauncher.h"
#include "game/Weapons/Molotov/MolotovPrefab.h"
#include "game/Weapons/Molotov/MolotovProjctile.h"

#include "tests/unit/game/weapons/area_fixtures.h"

namespace {

using area_test::AreaWorld;
using area_test::Dummy;
using area_test::Slot;
using area_test::Stat;

class MolotovTest : public ::testing::Test {
  protected:
    MolotovTest() {
        // Damage (10 × 0.5 + 8) × 1 = 13; one bomb (three once "Projectiles" is taken); 3 s; every 10 s.
        world.SetSkill(
            {Stat("Damage", 8.0f), Stat("Projectiles", 1.0f), Stat("Duration", 3.0f),
             Stat("Cooldown", 10.0f)},
            {Slot("Unlock", 0.0f, {1.0f}), Slot("Damage", 1.0f, {2.0f}), Slot("Projectiles", 0.0f, {2.0f})});
        engine::content::ContentRoot content(HORDEWAY_CONTENT_DIR);
        auto loaded = LoadMolotovLook(content);
        EXPECT_TRUE(loaded.ok()) << loaded.error();
        look = loaded.value();
        world.runner->transform().SetPosition(engine::Vec3(20.0f, 0.0f, -4.0f));
    }

    MolotovLauncher& Mount() {
        prefab = MakeMolotovPrefab(world.refs(), look);
        return *engine::Instantiate(prefab).GetComponent<MolotovLauncher>();
    }

    AreaWorld world;
    MolotovLook look;
    engine::Prefab prefab;
};

TEST_F(MolotovTest, ABombBurnsFiveTimesFromItsLandingUntilItsThreeSecondsAreUp) {
    // Wide enough to stand in any patch within 3 units of the vehicle.
    Dummy& zombie = world.MakeDummy(engine::Vec3(20.0f, 0.0f, -4.0f), 5.0f);
    MolotovLauncher& launcher = Mount();
    world.Seconds(4.0f);
    EXPECT_FLOAT_EQ(launcher.Damage(), 13.0f);
    ASSERT_EQ(zombie.hits(), 5);
    const float expected[] = {0.7f, 1.2f, 1.7f, 2.2f, 2.7f};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(zombie.hitTimes[i], expected[i], 0.05f) << "tick " << i;
        EXPECT_FLOAT_EQ(zombie.damages[i], 13.0f);
    }
    EXPECT_TRUE(engine::FindObjectsByType<MolotovProjctile>().empty()) << "the bomb went after its duration";
}

// A tick hits what stood in the flames when it began, but one killed by an earlier hit of the same tick
// (a death can take others with it) has left and is not hit again.
TEST_F(MolotovTest, ATargetKilledEarlierInATickIsNotHitByIt) {
    Dummy& first = world.MakeDummy(engine::Vec3(20.0f, 0.0f, -4.0f), 5.0f);
    Dummy& second = world.MakeDummy(engine::Vec3(20.0f, 0.0f, -4.0f), 5.0f);
    bool killed = false;
    first.TakeDamageEvent.Add(engine::Action<DamagePack&>([&](DamagePack&) {
        if (killed) return;
        killed = true;
        second.DestroyDamageable();
    }));
    Mount();
    world.Seconds(4.0f);
    ASSERT_TRUE(killed);
    EXPECT_EQ(first.hits(), 5);
    EXPECT_EQ(second.hits(), 0) << "it died before its turn in the first tick and left the list";
}

TEST_F(MolotovTest, EveryThrowSendsTheHoldersCountEachToItsOwnSpotNearTheVehicle) {
    world.Learn("Projectiles");
    MolotovLauncher& launcher = Mount();
    world.Seconds(0.05f);
    EXPECT_EQ(launcher.Projectiles(), 3);
    const auto bombs = engine::FindObjectsByType<MolotovProjctile>();
    ASSERT_EQ(bombs.size(), 3u);
    world.Seconds(1.0f);
    for (MolotovProjctile* bomb : bombs) {
        EXPECT_TRUE(bomb->HasLanded());
        const engine::Vec3 at = bomb->transform().position();
        const engine::Vec3 car = world.runner->transform().position();
        EXPECT_LE(glm::length(engine::Vec2(at.x - car.x, at.z - car.z)),
                  MolotovLauncher::kThrowRadius + 1e-4f);
        EXPECT_NEAR(at.y, car.y, 1e-4f);
    }
    for (int i = 0; i < 1000; ++i) {
        const engine::Vec3 p = launcher.LandingPoint();
        ASSERT_LE(glm::length(engine::Vec2(p.x - 20.0f, p.z + 4.0f)), MolotovLauncher::kThrowRadius + 1e-4f);
    }
}

TEST_F(MolotovTest, ThrowsRepeatEveryCooldownUntilTheRunEnds) {
    MolotovLauncher& launcher = Mount();
    world.Seconds(10.5f);
    EXPECT_EQ(engine::FindObjectsByType<MolotovProjctile>().size(), 1u)
        << "the second throw, 10 s after the first";
    Fernwick::GameFinishedEvent::Invoke(0);
    world.Seconds(12.0f);
    EXPECT_FALSE(launcher.IsThrowing());
    EXPECT_TRUE(engine::FindObjectsByType<MolotovProjctile>().empty());
}

}  // namespace
