// The missile launcher: its volley rhythm (cooldown, reload, missiles 0.25 s apart, each landing 0.75 s
// after launch), blast damage from the data holder to everything in the radius, and the stop at the
// run's end.
#include <cmath>

#include <gtest/gtest.h>

#include "game/Weapons/MissileLauncher/ExplosiveProjectile.h"
#include "game/Weapons/MissileLauncher/MissileLauncher.h"
#include "game/Weapons/MissileLauncher/MissileLauncherPrefab.h"

#include "tests/unit/game/weapons/area_fixtures.h"

namespace {

using area_test::AreaWorld;
using area_test::Dummy;
using area_test::Slot;
using area_test::Stat;

class MissileLauncherTest : public ::testing::Test {
  protected:
    MissileLauncherTest() {
        // Damage (10 × 0.5 + 20) × 1 = 25; blast radius 2.5; 3 missiles; 1 s cooldown.
        world.SetSkill(
            {Stat("Damage", 20.0f), Stat("Range", 2.5f), Stat("Count", 3.0f), Stat("Cooldown", 1.0f)},
            {Slot("Unlock", 0.0f, {1.0f}), Slot("Damage", 1.0f, {1.5f}), Slot("Count", 0.0f, {1.0f})});
        engine::content::ContentRoot content(HORDEWAY_CONTENT_DIR);
        auto loaded = LoadMissileLauncherLook(content);
        EXPECT_TRUE(loaded.ok()) << loaded.error();
        look = loaded.value();
    }

    MissileLauncher& Mount() {
        prefab = MakeMissileLauncherPrefab(world.refs(), look);
        return *engine::Instantiate(prefab).GetComponent<MissileLauncher>();
    }

    AreaWorld world;
    MissileLauncherLook look;
    engine::Prefab prefab;
};

TEST_F(MissileLauncherTest, AVolleyOfThreeLandsQuarterSecondsApartAfterCooldownReloadAndFlight) {
    Dummy& target = world.MakeDummy(engine::Vec3(0.0f, 0.0f, 6.0f));
    Dummy& beside = world.MakeDummy(engine::Vec3(1.5f, 0.0f, 6.0f));
    Dummy& far = world.MakeDummy(engine::Vec3(12.0f, 0.0f, 6.0f));  // outside the area and the blast
    MissileLauncher& launcher = Mount();
    world.Seconds(3.5f);

    EXPECT_FLOAT_EQ(launcher.MissileDamage(), 25.0f);
    ASSERT_EQ(target.hits(), 3);
    // Cooldown 1 s, reload clip, launch, 0.75 s of flight.
    const float firstLanding = 1.0f + look.reloadSeconds + ExplosiveProjectile::kFlightSeconds;
    EXPECT_NEAR(target.hitTimes[0], firstLanding, 0.06f);
    // Tolerance is just under two frames: Seconds steps 60 frames a second, so a launch or landing
    // can slip by 1/60 s at either end of an interval.
    EXPECT_NEAR(target.hitTimes[1] - target.hitTimes[0], MissileLauncher::kLaunchInterval, 0.03f);
    EXPECT_NEAR(target.hitTimes[2] - target.hitTimes[1], MissileLauncher::kLaunchInterval, 0.03f);
    for (float d : target.damages) EXPECT_FLOAT_EQ(d, 25.0f);
    EXPECT_EQ(beside.hits(), 3) << "a blast hits every damageable in its radius, not only the target";
    EXPECT_EQ(far.hits(), 0);
}

TEST_F(MissileLauncherTest, NoVolleyWithoutTargetAndCountAndDamageUpgradesApplyFromTheNextVolley) {
    MissileLauncher& launcher = Mount();
    world.Seconds(3.0f);
    EXPECT_TRUE(launcher.IsAttacking());
    EXPECT_EQ(engine::FindObjectsByType<ExplosiveProjectile>().size(), 0u) << "no target: nothing fires";

    world.Learn("Count");
    world.Learn("Damage");
    // The Count slot adds to its stat line, 3 + 1 = 4, while the Damage slot multiplies, (10 × 0.5
    // + 20) × 1.5 = 37.5.
    EXPECT_FLOAT_EQ(launcher.MissileCount(), 4.0f);
    EXPECT_FLOAT_EQ(launcher.MissileDamage(), 37.5f);
    Dummy& target = world.MakeDummy(engine::Vec3(0.0f, 0.0f, 5.0f));
    world.Seconds(3.0f);
    ASSERT_EQ(target.hits(), 4);
    for (float d : target.damages) EXPECT_FLOAT_EQ(d, 37.5f);
}

TEST_F(MissileLauncherTest, AMissileWhoseTargetDiesStillLandsAndNothingFiresAfterTheRunEnds) {
    Dummy& target = world.MakeDummy(engine::Vec3(0.0f, 0.0f, 6.0f));
    Dummy& witness = world.MakeDummy(engine::Vec3(0.0f, 0.0f, 7.0f));
    witness.active = false;  // never chosen, but in the blast
    MissileLauncher& launcher = Mount();
    // Only one missile can be up 0.1 s after the first launch, because the second follows at 0.25
    // s.
    world.Seconds(1.0f + look.reloadSeconds + 0.1f);  // the first missile is in the air
    ASSERT_EQ(engine::FindObjectsByType<ExplosiveProjectile>().size(), 1u);
    target.DestroyDamageable();
    engine::Destroy(target.gameObject());
    // This reaches 1.1 s after the first launch. A third missile launched at 0.5 s would fly until
    // 1.25 s, so an empty scene also shows that the volley broke off without a target.
    world.Seconds(1.0f);
    EXPECT_EQ(witness.hits(), 0) << "inactive damageables are skipped by the blast";
    EXPECT_TRUE(engine::FindObjectsByType<ExplosiveProjectile>().empty()) << "the missile landed and went";

    Dummy& next = world.MakeDummy(engine::Vec3(0.0f, 0.0f, 6.0f));
    Fernwick::GameFinishedEvent::Invoke(1);
    // Longer than the 3.5 s in which a whole volley lands in the first test, so a launcher still
    // running would have hit.
    world.Seconds(5.0f);
    EXPECT_FALSE(launcher.IsAttacking());
    EXPECT_EQ(next.hits(), 0);
}

}  // namespace
