// The helicopter's hover (the eased offset change, the bounded drift), the weapon hub's press and release
// from real pointer input, the touch controls' trackpad aiming and reticle, and the toolkit's drag input.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "game/Helicopter/HelicopterMover.h"
#include "game/Helicopter/HelicopterWeaponManager.h"
#include "game/_UI/TouchControl/TouchControlPanel.h"
#include "game/_UI/TouchControl/TouchInputUI.h"

#include "tests/unit/game/helicopter/helicopter_fixtures.h"

namespace {

using Kind = engine::InputEvents::Kind;

TEST(HelicopterMover, AnOffsetChangeEasesOverTwoSecondsAndTheDriftStaysWithinAUnit) {
    helicopter_test::Sky sky;
    engine::GameObject& car = sky.world.scene().CreateObject("Car");
    car.transform().SetPosition({3.0f, 0.0f, 7.0f});
    auto& mover = sky.world.scene().CreateObject("Helicopter").AddComponent<HelicopterMover>();
    mover.followingTarget = engine::Ref<engine::GameObject>(car);
    mover.noiseApllyCurve = engine::Ease::Linear;
    sky.world.Frames(1);
    // The expected half-way height of 17.5 is the middle between a starting height of 15 and the
    // new 20, just as x = 2 is the middle between 0 and 4.
    mover.ChangeOffset({4.0f, 20.0f, -6.0f});
    sky.world.Seconds(1.0f);
    const engine::Vec3 halfway = mover.currentOffset();
    EXPECT_NEAR(halfway.x, 2.0f, 0.1f);
    EXPECT_NEAR(halfway.y, 17.5f, 0.2f);
    // At 2.1 s the two-second ease is over, so the offset must equal the requested one exactly,
    // with no remainder.
    sky.world.Seconds(1.1f);
    EXPECT_EQ(mover.currentOffset(), engine::Vec3(4.0f, 20.0f, -6.0f));

    // Keeps the largest drift seen on any axis over 600 frames. The two checks after the loop need
    // each other: the upper bound alone would also pass for a drift stuck at zero.
    float widest = 0.0f;
    for (int i = 0; i < 600; ++i) {
        sky.world.Frames(1);
        const engine::Vec3 drift = mover.randomizeOffset();
        widest = std::max({widest, std::abs(drift.x), std::abs(drift.y), std::abs(drift.z)});
        // Taking away the car's position and the offset leaves just the drift part of the
        // helicopter's position.
        const engine::Vec3 at =
            mover.transform().position() - car.transform().position() - mover.currentOffset();
        // The drift steps at the end of the frame, after the mover placed the helicopter: one step apart.
        ASSERT_LE(glm::length(at - drift), 0.02f) << "the helicopter sits at target + offset + drift";
    }
    EXPECT_LE(widest, 1.0f);
    EXPECT_GT(widest, 0.1f) << "it does drift";
}

TEST(HelicopterWeaponManager, PressAndReleaseAreRaisedOncePerTouchStartFirstEvenInOneFrame) {
    helicopter_test::Sky sky;
    sky.world.scene().CreateObject("Hub").AddComponent<HelicopterWeaponManager>();
    std::vector<char> log;
    engine::Action<> start([&log] { log.push_back('S'); });
    engine::Action<> end([&log] { log.push_back('E'); });
    // The events are static while the two actions and the log are locals of this test, so the
    // actions are removed at the end, before they go out of scope.
    HelicopterWeaponManager::ShootingStartEvent.Add(start);
    HelicopterWeaponManager::ShootingEndEvent.Add(end);

    // The hold spans 10 frames and 14 are run, which leaves room for the release. A press raised
    // again on each held frame would show up as extra S letters.
    sky.input.scripted().Hold({500.0f, 500.0f}, 10);
    sky.world.Frames(14);
    EXPECT_EQ(std::string(log.begin(), log.end()), "SE");
    log.clear();
    // Press and release sit in one batch and so arrive in the same frame; the start must still
    // come before the end.
    sky.input.scripted().Queue(
        {{{Kind::PointerDown, {10.0f, 10.0f}, 0}, {Kind::PointerUp, {10.0f, 10.0f}, 0}}});
    sky.world.Frames(2);
    EXPECT_EQ(std::string(log.begin(), log.end()), "SE");
    HelicopterWeaponManager::ShootingStartEvent.Remove(start);
    HelicopterWeaponManager::ShootingEndEvent.Remove(end);
}

class TouchControlTest : public ::testing::Test {
  protected:
    // The panel's fields are filled in before the first frame is run, and after that frame the aim
    // stands at the screen centre.
    TouchControlTest() {
        engine::GameObject& object = sky.world.scene().CreateObject("TouchControlPanel");
        engine::GameObject& reticle = sky.world.scene().CreateObject("Aim", &object.transform());
        panel = &object.AddComponent<TouchControlPanel>();
        panel->aim = engine::Ref<engine::GameObject>(reticle);
        panel->touchInput = &touch;
        panel->widthLimit = 100.0f;
        panel->hightLimit = 100.0f;
        sky.world.Frames(1);
    }
    // Queues one batch per frame: the press, the moves in equal steps, then the release. With 10
    // steps that is 12 batches, and running 13 frames leaves one spare after the release.
    void Drag(engine::Vec2 from, engine::Vec2 by, int frames = 10) {
        sky.input.scripted().Queue({{{Kind::PointerMove, from, 0}, {Kind::PointerDown, from, 0}}});
        for (int i = 1; i <= frames; ++i) {
            sky.input.scripted().Queue({{{Kind::PointerMove, from + by * (float(i) / frames), 0}}});
        }
        sky.input.scripted().Queue({{{Kind::PointerUp, from + by, 0}}});
        sky.world.Frames(frames + 3);
    }
    engine::Vec2 ReticleAnchor() { return engine::ui::RectTransform::Of(*panel->aim.Get()).anchorMin; }

    helicopter_test::Sky sky;
    TouchInput touch;
    TouchControlPanel* panel = nullptr;
};

TEST_F(TouchControlTest, DragsMoveTheAimLikeATrackpadAndStopAtTheMargin) {
    EXPECT_EQ(touch.currentPosition, engine::Vec3(540.0f, 960.0f, 0.0f)) << "starts at the screen centre";
    // The finger lands at x = 200 but the aim starts at 540, and just the movement counts: 540 +
    // 300 = 840.
    Drag({200.0f, 300.0f}, {300.0f, 0.0f});
    EXPECT_FLOAT_EQ(touch.currentPosition.x, 840.0f);
    // Another 300 would reach 1140, so the aim is held at the margin.
    Drag({100.0f, 300.0f}, {300.0f, 0.0f});
    EXPECT_FLOAT_EQ(touch.currentPosition.x, 980.0f) << "1080 less the 100-pixel margin";
    EXPECT_EQ(touch.startPosition, touch.currentPosition);
    sky.input.scripted().Tap({700.0f, 1500.0f});
    sky.world.Frames(3);
    EXPECT_FLOAT_EQ(touch.currentPosition.x, 980.0f) << "a tap without movement leaves the aim";
    EXPECT_FLOAT_EQ(touch.currentPosition.y, 960.0f);
}

TEST_F(TouchControlTest, TheReticleSitsOnWhatTheAimMeetsAndStaysPutOverNothing) {
    struct Case {
        const char* what;
        bool solid;
        engine::Vec3 at;
    };
    const Case cases[] = {{"a zombie", true, {2.0f, 0.5f, 1.0f}}, {"a wall", true, {-3.0f, 1.0f, 3.0f}}};
    for (const Case& c : cases) {
        engine::GameObject& body = sky.Solid(c.what, c.at, engine::Vec3(1.0f));
        sky.world.Frames(2);
        // The aim is placed directly on the body, and the drag of zero length below supplies a
        // press and release without moving it.
        touch.currentPosition = sky.ScreenOf(c.at);
        // The aim ray meets the near face of the box, not its centre, but points along one ray
        // share the same viewport position, so the centre serves as the expected value.
        const engine::Vec3 want = sky.camera->WorldToViewportPoint(c.at);
        Drag({500.0f, 500.0f}, {0.0f, 0.0f}, 2);
        const engine::Vec2 anchor = ReticleAnchor();
        EXPECT_NEAR(anchor.x, want.x, 0.02f) << c.what;
        EXPECT_NEAR(anchor.y, want.y, 0.02f) << c.what;
        // The body is removed so that it cannot stand in the way of the next case, and so that
        // nothing solid is left for the last check.
        engine::Destroy(body);
        sky.world.Frames(2);
    }
    // This is where the last case left the reticle; with nothing hit, it must stay there exactly.
    const engine::Vec2 before = ReticleAnchor();
    touch.currentPosition = {540.0f, 1800.0f, 0.0f};  // sky
    Drag({500.0f, 500.0f}, {0.0f, 0.0f}, 2);
    EXPECT_EQ(ReticleAnchor(), before);
}

TEST(TouchInputUI, TheMarkerFollowsTheAimPointAndFlashesRedBeforeItHides) {
    helicopter_test::Sky sky;
    TouchInput touch;
    // As a share of the 1080x1920 screen this is 270 / 1080 = 0.25 and 480 / 1920 = 0.25, the
    // anchor expected once the marker shows.
    touch.currentPosition = {270.0f, 480.0f, 0.0f};
    engine::Scene& scene = sky.world.scene();
    engine::GameObject& root = scene.CreateObject("Marker");
    // The marker component sits on the root, above the content, so hiding the content does not
    // switch the component off.
    engine::GameObject& content = scene.CreateObject("Content", &root.transform());
    engine::GameObject& aim = scene.CreateObject("Aim", &content.transform());
    engine::GameObject& red = scene.CreateObject("AimRed", &content.transform());
    auto& marker = root.AddComponent<TouchInputUI>();
    marker.touchInput = &touch;
    marker.content = engine::Ref<engine::GameObject>(content);
    marker.aim = engine::Ref<engine::GameObject>(aim);
    marker.aimRed = engine::Ref<engine::GameObject>(red);
    sky.world.Frames(1);
    EXPECT_FALSE(content.activeSelf()) << "hidden until shown";

    marker.OnShow();
    sky.world.Frames(2);
    EXPECT_TRUE(content.activeSelf());
    EXPECT_FALSE(red.activeSelf());
    EXPECT_EQ(engine::ui::RectTransform::Of(aim).anchorMin, engine::Vec2(0.25f, 0.25f));
    touch.currentPosition = {810.0f, 1440.0f, 0.0f};
    sky.world.Frames(2);
    EXPECT_EQ(engine::ui::RectTransform::Of(aim).anchorMin, engine::Vec2(0.75f, 0.75f));

    // Hiding takes time: two frames later the content is still up with the red look on, and after
    // a further 0.6 s it must be gone.
    marker.OnHide();
    sky.world.Frames(2);
    EXPECT_TRUE(red.activeSelf()) << "the red look shows while it goes";
    EXPECT_TRUE(content.activeSelf());
    sky.world.Seconds(0.6f);
    EXPECT_FALSE(content.activeSelf());
    // A marker still following would move to (0.5, 0.5), so an anchor that stays at 0.75 shows it
    // has stopped.
    touch.currentPosition = {540.0f, 960.0f, 0.0f};
    sky.world.Frames(2);
    EXPECT_EQ(engine::ui::RectTransform::Of(aim).anchorMin, engine::Vec2(0.75f, 0.75f))
        << "no longer following";
}

}  // namespace
