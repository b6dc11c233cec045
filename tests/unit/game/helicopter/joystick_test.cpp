// The toolkit's virtual joystick and its test driver: the dead zone, the power by distance, the centre
// that stays (or trails the finger with free move), and the ride that follows the drag.
#include <vector>

#include <gtest/gtest.h>

#include "game/Fernwick/InputManager/InputManager.h"
#include "game/Fernwick/InputManager/InputProvider.h"
#include "game/Fernwick/InputManager/TestRide.h"

#include "tests/unit/game/helicopter/helicopter_fixtures.h"

namespace {

using Kind = engine::InputEvents::Kind;

struct Joystick : ::testing::Test {
    Joystick() {
        // The shorter side is 1080: radii 0.02 × 1080 = 21.6 and 0.12 × 1080 = 129.6 pixels.
        manager = &sky.world.scene().CreateObject("Input").AddComponent<Fernwick::InputManager>();
        drag = engine::Action<engine::Vec3, float>([this](engine::Vec3 d, float p) {
            drags.push_back({d, p});
        });
        touch = engine::Action<bool>([this](bool on) { touches.push_back(on); });
        manager->OnDragEvent.Add(drag);
        manager->OnTouchEvent.Add(touch);
    }
    void Press(engine::Vec2 at) {
        sky.input.scripted().Queue({{{Kind::PointerMove, at, 0}, {Kind::PointerDown, at, 0}}});
    }
    void Move(engine::Vec2 at) { sky.input.scripted().Queue({{{Kind::PointerMove, at, 0}}}); }
    void Lift(engine::Vec2 at) { sky.input.scripted().Queue({{{Kind::PointerUp, at, 0}}}); }

    struct Drag {
        engine::Vec3 direction;
        float power;
    };
    // Before the scene: components hold it until they are destroyed.
    Fernwick::InputProvider provider;
    helicopter_test::Sky sky;
    Fernwick::InputManager* manager = nullptr;
    engine::Action<engine::Vec3, float> drag;
    engine::Action<bool> touch;
    std::vector<Drag> drags;
    std::vector<bool> touches;
};

TEST_F(Joystick, PowerGrowsWithDistanceUpToTheRimAndTheCentreStaysWithoutFreeMove) {
    sky.world.Frames(1);
    EXPECT_NEAR(manager->maxDragRadius(), 129.6f, 1e-3f);
    Press({500.0f, 500.0f});
    Move({510.0f, 500.0f});  // inside the dead zone
    Move({500.0f, 565.0f});  // half the radius, up the screen
    Move({500.0f, 900.0f});  // far beyond the rim
    Lift({500.0f, 900.0f});
    sky.world.Frames(6);
    EXPECT_EQ(touches, (std::vector<bool>{true, false}));
    ASSERT_GE(drags.size(), 2u);
    EXPECT_NEAR(drags[drags.size() - 2].power, 65.0f / 129.6f, 1e-3f);
    EXPECT_NEAR(drags.back().power, 1.0f, 1e-6f);
    EXPECT_NEAR(drags.back().direction.z, 1.0f, 1e-6f) << "screen up is world +Z";
    EXPECT_EQ(manager->CenterPos, engine::Vec3(500.0f, 500.0f, 0.0f));
    EXPECT_FALSE(manager->IsDragging);
}

TEST_F(Joystick, WithFreeMoveTheCentreTrailsAFingerBeyondTheRim) {
    manager->_freeMove = true;
    sky.world.Frames(1);
    Press({500.0f, 500.0f});
    for (int i = 0; i < 30; ++i) Move({900.0f, 500.0f});
    sky.world.Frames(32);
    EXPECT_GT(manager->CenterPos.x, 700.0f);
    EXPECT_NEAR(900.0f - manager->CenterPos.x, manager->maxDragRadius(), 5.0f);
}

TEST_F(Joystick, TheTestRideFollowsTheDragAndStopsOnTheNextTouch) {
    auto& ride = sky.world.scene().CreateObject("Ride").AddComponent<Fernwick::TestRide>();
    ride.inputProvider = &provider;
    ride.Speed = 6.0f;
    sky.world.Frames(1);
    EXPECT_EQ(provider.GetInputManager(), manager) << "the scene's joystick is found and kept";
    Press({500.0f, 500.0f});
    for (int i = 0; i < 60; ++i) Move({800.0f, 500.0f});
    sky.world.Frames(61);
    EXPECT_NEAR(ride.transform().position().x, 6.0f, 0.3f) << "a second at full power to the right";
    Lift({800.0f, 500.0f});
    sky.world.Frames(2);
    EXPECT_EQ(ride.MovementDirection, engine::Vec3(0.0f));
}

}  // namespace
