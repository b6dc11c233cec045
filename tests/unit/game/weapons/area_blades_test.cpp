// The blades: ring count and spacing from the data holder, the out/in cycle of duration and cooldown,
// hits with the holder's damage, a count change that waits for the next ring, and the stop at the run's
// end.
#include <cmath>

#include <gtest/gtest.h>

#include "game/Weapons/Blades/BladeManager.h"
#include "game/Weapons/Blades/BladesPrefab.h"

#include "tests/unit/game/weapons/area_fixtures.h"

namespace {

using area_test::AreaWorld;
using area_test::Dummy;
using area_test::Slot;
using area_test::Stat;

class BladesTest : public ::testing::Test {
  protected:
    BladesTest() {
        // Damage (10 × 0.5 + 15) × 1 = 20; 4 blades (+2 with "Count"); out 2 s, in 1 s.
        world.SetSkill(
            {Stat("Damage", 15.0f), Stat("Count", 4.0f), Stat("Cooldown", 1.0f), Stat("Duration", 2.0f)},
            {Slot("Unlock", 0.0f, {1.0f}), Slot("Damage", 1.0f, {2.0f}), Slot("Count", 0.0f, {2.0f})});
        engine::content::ContentRoot content(HORDEWAY_CONTENT_DIR);
        auto loaded = LoadBladesLook(content);
        EXPECT_TRUE(loaded.ok()) << loaded.error();
        look = loaded.value();
        look.spinDegreesPerSecond = 0.0f;  // a still ring, so positions can be checked
    }

    BladeManager& Mount() {
        prefab = MakeBladesPrefab(world.refs(), look);
        return *engine::Instantiate(prefab).GetComponent<BladeManager>();
    }

    AreaWorld world;
    BladesLook look;
    engine::Prefab prefab;
};

TEST_F(BladesTest, FourBladesStandThreeUnitsOutAtRightAnglesFromTheHoldersForward) {
    world.runner->transform().SetRotation(engine::Euler(0.0f, 90.0f, 0.0f));
    BladeManager& manager = Mount();
    world.Seconds(0.6f);
    EXPECT_EQ(manager.transform().parent(), &world.runner->transform()) << "the ring rides on the vehicle";
    ASSERT_EQ(manager.LoadedBlades().size(), 4u);
    const engine::Vec3 expected[] = {{0, 0, 3}, {3, 0, 0}, {0, 0, -3}, {-3, 0, 0}};
    for (size_t i = 0; i < 4; ++i) {
        const engine::Vec3 local = manager.LoadedBlades()[i]->transform().localPosition();
        EXPECT_NEAR(glm::length(local - expected[i]), 0.0f, 1e-3f) << "blade " << i;
    }
    // The ring turns with the vehicle: blade 0 is 3 units along the vehicle's forward (world +x here).
    const engine::Vec3 world0 = manager.LoadedBlades()[0]->transform().position();
    EXPECT_NEAR(world0.x, 3.0f, 1e-3f);
}

TEST_F(BladesTest, RingsGoOutForTheDurationAndComeBackAfterTheCooldownWithTheCountOfTheirTime) {
    BladeManager& manager = Mount();
    world.Seconds(0.1f);
    EXPECT_EQ(manager.LoadedBlades().size(), 4u);
    world.Learn("Count");  // mid-ring: this ring keeps its four
    EXPECT_EQ(manager.BladeCount(), 6);
    world.Seconds(1.8f);
    EXPECT_EQ(engine::FindObjectsByType<Blade>().size(), 4u);
    world.Seconds(0.6f);  // pulled in and removed 2.45 s after going out
    EXPECT_TRUE(engine::FindObjectsByType<Blade>().empty());
    world.Seconds(0.6f);  // the next ring 3 s after the first
    EXPECT_EQ(manager.LoadedBlades().size(), 6u);
    EXPECT_EQ(engine::FindObjectsByType<Blade>().size(), 6u);

    Fernwick::GameFinishedEvent::Invoke(1);
    world.Seconds(4.0f);
    EXPECT_FALSE(manager.IsCycling());
    EXPECT_TRUE(engine::FindObjectsByType<Blade>().empty()) << "the run's end pulls the ring in for good";
}

TEST_F(BladesTest, ABladeSweepingThroughAZombieHitsItOncePerContactWithTheHoldersDamage) {
    // Where blade 0 arrives (3 units ahead) and blade 1 does not pass.
    Dummy& zombie = world.MakeDummy(engine::Vec3(0.0f, 0.5f, 3.0f), 0.3f);
    Mount();
    world.Seconds(1.0f);
    ASSERT_EQ(zombie.hits(), 1);
    EXPECT_FLOAT_EQ(zombie.damages[0], 20.0f);
    world.Seconds(2.0f);  // the blade slides back out of it and is removed
    EXPECT_EQ(zombie.hits(), 1);
    world.Seconds(1.0f);  // the next ring enters it again
    EXPECT_EQ(zombie.hits(), 2);
}

}  // namespace
