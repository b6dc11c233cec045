// The sniper: a shot every cooldown whether or not a target is there (a shot without one is dropped and
// the next try is a full cooldown later), the cooldown re-read from the next wait on, its marker put on
// the UI parent it is given and over the target, and silence after the run ends.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/Fernwick/Events/GameFinishedEvent.h"
#include "game/Skills/SkillDataHolder.h"
#include "game/Weapons/Sniper/Sniper.h"
#include "game/Weapons/Sniper/SniperPrefab.h"

#include "tests/unit/game/weapons/core_fixtures.h"

namespace {

using weapons_test::Target;

// The sniper is mounted on request and not in a constructor, because the tests differ in whether
// targets exist before mounting and in which parent the marker gets.
class SniperTest : public ::testing::Test {
  protected:
    void Mount(SniperAimParent parent = {}) {
        engine::GameObject& car = world.MakeCar();
        engine::GameObject& mount = world.scene().CreateObject("Mount", &car.transform());
        mount.transform().SetLocalPosition({0, 1.6f, 0});
        // Read just before the sniper is created, so that hit times count from the first try,
        // which falls at mounting.
        started = engine::Time::time();
        sniper =
            engine::Instantiate(MakeSniperPrefab(gun.refs(), *looks, std::move(parent)), &mount.transform())
                .GetComponent<Sniper>();
    }
    /// Seconds after the sniper was mounted at which `target` was hit.
    std::vector<double> HitTimes(const Target& target) const {
        std::vector<double> out;
        for (const auto& hit : target.hits) out.push_back(hit.time - started);
        return out;
    }

    std::unique_ptr<WeaponLooks> looks = weapons_test::ShippedLooks();
    weapons_test::GunSkill gun{"Sniper"};
    SkillDataHolder registry;
    // Last, so the scene goes before the assets its components point at.
    weapons_test::World world;
    Sniper* sniper = nullptr;
    double started = 0.0;
};

constexpr double kFrame = 1.0 / 60.0;

TEST_F(SniperTest, ShotsLeaveOnAFixedCooldownAndADroppedShotWaitsAFullCooldown) {
    Target& zombie = world.MakeTarget("zombie", {0, 1, 10});
    Mount();
    // With a 2 s cooldown the tries fall at 0, 2, 4 and 6 s. The first is dropped, which leaves
    // three hits, and the extra half second keeps the end of the run away from a shot.
    world.Seconds(6.5f);
    // The shot at mounting finds the area still empty (contacts arrive with the first physics step).
    const std::vector<double> times = HitTimes(zombie);
    ASSERT_EQ(times.size(), 3u);
    for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], 2.0 * (i + 1), 1.5 * kFrame);
    EXPECT_FLOAT_EQ(zombie.hits[0].damage, 25.0f) << "10 × 0.5 + 20, no slot factor";
}

TEST_F(SniperTest, AZombieArrivingJustAfterADroppedShotWaitsForTheCooldown) {
    Mount();
    // The try at mounting has already been dropped when the zombie appears.
    world.Seconds(0.1f);
    Target& zombie = world.MakeTarget("zombie", {0, 1, 10});
    // Brings the clock to 1.9 s, just short of the second try. A sniper that retried as soon as a
    // target came into range would have hit by now. The next 0.2 s crosses the 2 s mark.
    world.Seconds(1.8f);
    EXPECT_TRUE(zombie.hits.empty());
    world.Seconds(0.2f);
    ASSERT_EQ(zombie.hits.size(), 1u);
    EXPECT_NEAR(HitTimes(zombie)[0], 2.0, 1.5 * kFrame);
}

TEST_F(SniperTest, ACooldownUpgradeTakesEffectFromTheNextWaitAndTheRunsEndStopsIt) {
    Target& zombie = world.MakeTarget("zombie", {0, 1, 10});
    Mount();
    world.Seconds(2.5f);  // shots at 0 (dropped) and 2
    // Learned at 2.5 s, in the middle of the wait from 2 to 4 s. `cooldown()` reports 1 s at once,
    // but that wait runs to its end, so the hits come at 2, 4 and 5 s.
    gun.Learn(registry, "Cooldown");
    EXPECT_FLOAT_EQ(sniper->cooldown(), 1.0f);
    world.Seconds(3.0f);
    const std::vector<double> times = HitTimes(zombie);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[1], 4.0, 1.5 * kFrame) << "the wait under way kept its 2 s";
    EXPECT_NEAR(times[2], 5.0, 1.5 * kFrame);

    gun.Learn(registry, "Damage");
    // Runs from 5.5 to 6.5 s and so takes in the shot at 6 s, the first one after the damage
    // upgrade. That is the hit `back()` should return.
    world.Seconds(1.0f);
    EXPECT_FLOAT_EQ(zombie.hits.back().damage, 25.0f) << "the damage slot does not scale the sniper";

    Fernwick::GameFinishedEvent::Invoke(0);
    EXPECT_FALSE(sniper->IsAttacking());
    const size_t hits = zombie.hits.size();
    // Three seconds would hold about three more shots at the upgraded 1 s cooldown.
    world.Seconds(3.0f);
    EXPECT_EQ(zombie.hits.size(), hits);
}

TEST_F(SniperTest, TheMarkerLivesUnderTheGivenParentAndMovesOverEachTarget) {
    engine::GameObject& cameraObject = world.scene().CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({0, 12, -10});
    cameraObject.transform().LookAt({0, 0, 6});
    cameraObject.AddComponent<engine::Camera>();
    engine::GameObject& canvas = engine::ui::CreateUiObject(world.scene(), "Canvas");
    canvas.AddComponent<engine::ui::Canvas>();
    engine::GameObject& panel = engine::ui::CreateUiObject(world.scene(), "TouchPanel", &canvas);
    // The parent is handed over as a callable that returns the transform. It captures `panel` by
    // reference, and that object belongs to the scene, which outlives this test body.
    Mount([&panel] { return &panel.transform(); });
    world.Frames(1);

    SniperAim* aim = sniper->aim();
    ASSERT_NE(aim, nullptr);
    EXPECT_EQ(aim->transform().parent(), &panel.transform());
    EXPECT_FALSE(aim->content.Get()->activeSelf()) << "hidden until the first shot";

    Target& zombie = world.MakeTarget("zombie", {-3, 1, 10});
    // Passes the try at 2 s, the first one that can find the zombie, and ends well before the next
    // at 4 s.
    world.Seconds(2.1f);
    ASSERT_EQ(zombie.hits.size(), 1u);
    EXPECT_TRUE(aim->content.Get()->activeSelf());
    // The marker aims half a unit above the zombie's origin, at y 1.5 instead of 1. Its anchors
    // are the viewport fractions of that point, so x below 0.5 means the left half of the screen.
    const engine::Vec3 expected = engine::Camera::main()->WorldToViewportPoint({-3, 1.5f, 10});
    const auto& rect = engine::ui::RectTransform::Of(aim->gameObject());
    EXPECT_NEAR(rect.anchorMin.x, expected.x, 1e-4f);
    EXPECT_NEAR(rect.anchorMin.y, expected.y, 1e-4f);
    EXPECT_LT(rect.anchorMin.x, 0.5f) << "a zombie on the left shows on the left";

    aim->HideAim();
    // Hiding takes `hideSeconds` to finish, so the content is checked a few frames after that.
    // Showing works at once and is checked without running a frame.
    world.Seconds(looks->sniper.aim.hideSeconds + 0.05f);
    EXPECT_FALSE(aim->content.Get()->activeSelf());
    aim->ShowAim();
    EXPECT_TRUE(aim->content.Get()->activeSelf());
}

TEST_F(SniperTest, TheGunSwingsBackToRestAfterEachShot) {
    Target& zombie = world.MakeTarget("zombie", {-5, 1, 8});
    Mount();
    // Two frames past the shot, early enough to catch the gun before it has swung back. The zombie
    // at (-5, 8) is about 0.56 rad off straight ahead, well over the 0.2 limit.
    world.Seconds(2.0f + 2 * kFrame);
    ASSERT_EQ(zombie.hits.size(), 1u);
    engine::Transform& body = sniper->snipeGraphic.Get()->transform();
    EXPECT_GT(glm::angle(body.localRotation()), 0.2f) << "pointing at the zombie";
    world.Seconds(looks->sniper.rotationResetSeconds + 0.05f);
    EXPECT_NEAR(glm::angle(body.localRotation()), 0.0f, 1e-3f);
}

}  // namespace
