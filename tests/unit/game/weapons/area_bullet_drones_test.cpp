// The bullet drones: drone count from the holder, the ring re-spaced as it grows, shots at the first
// active target in entry order with the holder's damage, a clip of 20 then the reload, and the stop at
// the run's end.
#include <gtest/gtest.h>

#include "game/Weapons/BulletDrones/BulletDronesPrefab.h"
#include "game/Weapons/BulletDrones/DroneManager.h"

#include "tests/unit/game/weapons/area_fixtures.h"

namespace {

using area_test::AreaWorld;
using area_test::Dummy;
using area_test::Slot;
using area_test::Stat;

// Sets the skill and the look so that damage, drone count and clip timing come out as round
// numbers. Clip size and reload time are overwritten after loading, so changes to the shipped look
// do not shift the times the tests rely on.
class BulletDronesTest : public ::testing::Test {
  protected:
    BulletDronesTest() {
        // Damage (10 × 0.5 + 5) × 1 = 10 (×2 with "Damage"); 2 drones (3 with "Count").
        world.SetSkill(
            {Stat("Damage", 5.0f), Stat("Count", 2.0f)},
            {Slot("Unlock", 0.0f, {1.0f}), Slot("Damage", 1.0f, {2.0f}), Slot("Count", 0.0f, {1.0f})});
        engine::content::ContentRoot content(HORDEWAY_CONTENT_DIR);
        auto loaded = LoadBulletDronesLook(content);
        EXPECT_TRUE(loaded.ok()) << loaded.error();
        look = loaded.value();
        look.clipSize = 20;
        look.reloadDuration = 2.0f;
        look.repositionCurve = {};  // linear
    }

    // Call this after the skill and look are set, since the prefab is built from them here. The
    // prefab stays in the fixture next to the instance made from it.
    DroneManager& Mount() {
        prefab = MakeBulletDronesPrefab(world.refs(), look, *world.looks);
        return *engine::Instantiate(prefab).GetComponent<DroneManager>();
    }

    AreaWorld world;
    BulletDronesLook look;
    engine::Prefab prefab;
};

// Two drones stand at 0 and 180 degrees. The third joins them while the first two are moved, so
// the even spacing is checked only once the move has had time to finish.
TEST_F(BulletDronesTest, TheRingGrowsFromHalfTurnsToThirdsWhenTheCountRises) {
    DroneManager& manager = Mount();
    world.Seconds(0.6f);
    ASSERT_EQ(manager.BulletDrones().size(), 2u);
    const float r = look.flyOffset;
    EXPECT_NEAR(glm::length(manager.BulletDrones()[0]->transform().localPosition() - engine::Vec3(0, 0, r)),
                0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(manager.BulletDrones()[1]->transform().localPosition() - engine::Vec3(0, 0, -r)),
                0.0f, 1e-3f);

    world.Learn("Count");
    world.Seconds(0.2f);
    ASSERT_EQ(manager.BulletDrones().size(), 3u) << "one drone added";
    world.Seconds(0.4f);
    // For 120 degrees the sine is about 0.866 and the cosine -0.5, so drone 1 stands at (0.866r,
    // 0, -0.5r) and drone 2, at 240 degrees, is its mirror image.
    const float s = r * std::sin(glm::radians(120.0f));
    const float c = r * std::cos(glm::radians(120.0f));
    const engine::Vec3 expected[] = {{0, 0, r}, {s, 0, c}, {-s, 0, c}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(glm::length(manager.BulletDrones()[i]->transform().localPosition() - expected[i]), 0.0f,
                    1e-3f)
            << "drone " << i;
    }
    world.Learn("Damage");  // a second learning of "Count" would be needed to add more: never removed
    EXPECT_EQ(manager.BulletDrones().size(), 3u);
}

TEST_F(BulletDronesTest, DronesFocusTheFirstEntrantFireClipsOfTwentyAndStopWithTheRun) {
    // This target stands there before the drones are mounted and the other is added 0.1 s later,
    // which fixes the order in which they enter.
    Dummy& first = world.MakeDummy(engine::Vec3(0.0f, 1.0f, 6.0f), 0.6f);
    DroneManager& manager = Mount();
    world.Seconds(0.1f);
    Dummy& second = world.MakeDummy(engine::Vec3(3.0f, 1.0f, 6.0f), 0.6f);
    world.Seconds(3.0f);
    EXPECT_EQ(second.hits(), 0) << "every drone shoots the first active damageable that entered";
    ASSERT_GT(first.hits(), 0);
    for (float d : first.damages) EXPECT_FLOAT_EQ(d, 10.0f);

    world.Learn("Damage");
    world.Seconds(1.5f);  // 4.6 s: each drone's clip of 20 (4 s) is spent, reloading now
    EXPECT_FLOAT_EQ(first.damages.back(), 20.0f) << "a damage upgrade reaches the next shot";
    for (const auto& drone : manager.BulletDrones()) EXPECT_EQ(drone->ShotsFired(), 20);
    // A clip of 20 lasts 4 s and the reload 2 s, so the pause runs from about 4 to 6 s. The counts
    // at 4.6 and 5.6 s both fall inside it, and the one at 7.1 s falls in the next clip.
    const int before = first.hits();
    world.Seconds(1.0f);
    EXPECT_EQ(first.hits(), before) << "reloading";
    world.Seconds(1.5f);
    EXPECT_GT(first.hits(), before) << "the next clip";

    // The first target stays where it is and only turns inactive, so the drones have to check this
    // again while they fire, not just when a target enters.
    first.active = false;
    world.Seconds(0.5f);
    EXPECT_GT(second.hits(), 0) << "an inactive target is passed over";
    Fernwick::GameFinishedEvent::Invoke(2);
    // Read after the event with no frame in between, so even one shot landing later would show up
    // in the comparison.
    const int after = second.hits();
    world.Seconds(3.0f);
    EXPECT_EQ(second.hits(), after);
    for (const auto& drone : manager.BulletDrones()) EXPECT_FALSE(drone->IsFiring());
}

}  // namespace
