// The pointing hand's fades and tap, and the smoothing of a ground path, on their own.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/ui/Ui.h"
#include "game/Tutorial/SmoothedPathCalculator.h"
#include "game/Tutorial/TutorialBuilder.h"
#include "game/Tutorial/TutorialHand.h"

#include "tests/support/EngineFixture.h"

namespace {

using engine::Vec3;

// Builds the hand under a canvas in a bare scene and runs one frame before each test. The hand
// belongs to that scene, so the pointer is good only as long as the engine fixture.
class TutorialHandTest : public ::testing::Test {
  protected:
    TutorialHandTest() {
        auto& canvas = engine::ui::CreateUiObject(fx.scene(), "Canvas");
        canvas.AddComponent<engine::ui::Canvas>();
        hand = &BuildTutorialHand(fx.scene(), canvas);
        fx.Frames(1);
    }
    float Alpha() const { return hand->canvasGroup->alpha; }
    // Gives the state of the click clip, whose time shows how far the tap has run. It can be null,
    // so the test checks it before reading it.
    const engine::AnimationState* Tap() const { return hand->anim->State(TutorialHand::kClickClip); }

    testing_support::EngineFixture fx;
    TutorialHand* hand = nullptr;
};

// Walks through one full cycle, hidden to shown to hidden, with a needless call at each stage that
// must change nothing.
TEST_F(TutorialHandTest, ShowFadesInOnceAboveItsOverlayAndHideOnAHiddenHandDoesNothing) {
    EXPECT_FALSE(hand->IsShown());
    hand->HandHide();
    fx.Frames(3);
    EXPECT_EQ(Alpha(), 0.0f);

    hand->HandShow(10);
    EXPECT_EQ(hand->handCanvas->sortingOrder, 10);
    // The overlay is sorted one below the hand, so order 10 for the hand gives 9 for the overlay.
    EXPECT_EQ(hand->canvas->sortingOrder, 9);
    fx.Frames(4);  // part of the way
    const float part = Alpha();
    EXPECT_GT(part, 0.0f);
    EXPECT_LT(part, 1.0f);
    hand->HandShow(12);  // already shown: no new fade from the start, no new order
    EXPECT_EQ(hand->handCanvas->sortingOrder, 10);
    fx.Frames(1);
    // A fade begun again by the second call would have dropped below the earlier value; a higher
    // one shows that the first fade went on.
    EXPECT_GT(Alpha(), part);
    fx.Frames(10);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);

    hand->HandHide();
    fx.Frames(10);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(hand->IsShown());
}

// The fade is linear in time and lasts kFadeSeconds whatever alpha it starts from. From 0.4, half
// the time gives 0.4 + 0.6 × 0.5 = 0.7.
TEST_F(TutorialHandTest, AFadeTakesItsTimeWhateverTheFrameRate) {
    for (const float dt : {1.0f / 120.0f, 1.0f / 60.0f, 1.0f / 24.0f, 0.07f}) {
        SCOPED_TRACE(dt);
        // The hand is still shown from the previous turn of the loop, and HandShow does nothing on
        // a shown hand, so it is hidden first and given twenty frames to fade out.
        hand->HandHide();
        fx.Frames(20, dt);
        hand->canvasGroup->alpha = 0.4f;
        hand->HandShow(10);
        // The first step is taken at once; the others at the end of each frame.
        float elapsed = dt;
        // The loop goes on only while one more step still ends short of the full time. The small
        // margin keeps rounding from counting a step that lands on the end as one before it.
        while (elapsed + dt < TutorialHand::kFadeSeconds - 1e-4f) {
            fx.Frames(1, dt);
            elapsed += dt;
            EXPECT_LT(Alpha(), 1.0f) << "after " << elapsed << " s";
            EXPECT_NEAR(Alpha(), 0.4f + 0.6f * elapsed / TutorialHand::kFadeSeconds, 1e-3f);
        }
        // This step reaches or passes the end, by nearly a whole frame at the coarse rates, and
        // alpha must stop at exactly 1.
        fx.Frames(1, dt);
        EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    }
}

// Callers may ask for a click every frame. Thirty frames make half a second, and the tap's time
// must have run on for about that long; the tolerance is roughly two frames.
TEST_F(TutorialHandTest, ClickingEveryFrameKeepsOneTapGoingUntilStopResetsIt) {
    for (int i = 0; i < 30; ++i) {
        hand->HandClick();
        fx.Frames(1);
    }
    ASSERT_NE(Tap(), nullptr);
    EXPECT_TRUE(hand->IsClicking());
    EXPECT_TRUE(hand->anim->IsPlaying(TutorialHand::kClickClip));
    EXPECT_NEAR(Tap()->time, 0.5f, 0.035f) << "the tap was not restarted by the later calls";

    hand->HandStop();
    EXPECT_FALSE(hand->IsClicking());
    EXPECT_FALSE(hand->anim->IsPlaying(TutorialHand::kClickClip));
    EXPECT_FLOAT_EQ(Tap()->time, 0.0f);
    auto* graphic = engine::ui::FindActiveObject(fx.scene(), "Graphic");
    ASSERT_NE(graphic, nullptr);
    // Stopping the clip is not enough: the scale the tap was changing has to return to 1, or the
    // hand would stay frozen in mid-tap.
    EXPECT_FLOAT_EQ(graphic->transform().localScale().x, 1.0f) << "the rest pose";

    hand->HandClick();
    fx.Frames(1);
    EXPECT_NEAR(Tap()->time, 0.0f, 0.02f) << "a new tap starts from the beginning";
}

// The hand starts out holding, so asking for a hold plays nothing. Only the two real changes start
// a clip, first the release and then the hold.
TEST_F(TutorialHandTest, HoldAndReleaseChangeTheHoldStateOnlyWhenItDiffers) {
    EXPECT_TRUE(hand->IsHolding()) << "held at creation";
    hand->ChangeHandHoldState(true);
    EXPECT_FALSE(hand->anim->IsPlaying(TutorialHand::kHoldClip));
    hand->ChangeHandHoldState(false);
    EXPECT_FALSE(hand->IsHolding());
    EXPECT_TRUE(hand->anim->IsPlaying(TutorialHand::kReleaseClip));
    hand->ChangeHandHoldState(true);
    EXPECT_TRUE(hand->IsHolding());
    EXPECT_TRUE(hand->anim->IsPlaying(TutorialHand::kHoldClip));
}

TEST_F(TutorialHandTest, ItsOwnBlockerLiftsAControlAndPutsItBackAsItWas) {
    // The button gets a canvas of its own with order 4 and no override, so the test can tell which
    // of the two values come back after the lift.
    auto& button = engine::ui::CreateUiObject(fx.scene(), "Button", &hand->canvas->gameObject());
    auto& own = button.AddComponent<engine::ui::Canvas>();
    own.overrideSorting = false;
    own.sortingOrder = 4;
    hand->BlockTouch(button, engine::ui::Color(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_TRUE(hand->touchBlocker->activeSelf());
    EXPECT_TRUE(own.overrideSorting);
    EXPECT_EQ(own.sortingOrder, TutorialHand::kLiftedOrder);
    EXPECT_EQ(hand->handCanvas->sortingOrder, TutorialHand::kLiftedHandOrder);
    // The button had no raycaster, so this one was added by the lift, and it must be gone again
    // after UnBlockTouch.
    EXPECT_NE(button.GetComponent<engine::ui::GraphicRaycaster>(), nullptr);
    EXPECT_EQ(hand->touchBlockerImg->color.a, 0.0f) << "the blocker fades in after a second";
    // Sixty frames cover the one-second wait, and forty more cover the fade to its final alpha.
    fx.Frames(60 + 40);
    EXPECT_NEAR(hand->touchBlockerImg->color.a, TutorialHand::kBlockerAlpha, 1e-3f);

    hand->UnBlockTouch(button);
    fx.Frames(1);
    EXPECT_FALSE(hand->touchBlocker->activeSelf());
    EXPECT_FALSE(own.overrideSorting);
    EXPECT_EQ(own.sortingOrder, TutorialHand::kLiftedOrder) << "the order is put back only with the override";
    EXPECT_EQ(button.GetComponent<engine::ui::GraphicRaycaster>(), nullptr);
}

// Runs the smoothing on a calculator outside any scene, as SmoothPath needs only the points and
// these three settings.
std::vector<Vec3> Smooth(std::vector<Vec3> points, float offset, int resolution, float distance) {
    SmoothedPathCalculator calculator;
    calculator.cornerOffset = offset;
    calculator.curveResolution = resolution;
    calculator.smothingDistance = distance;
    return calculator.SmoothPath(points);
}

void ExpectNear(Vec3 actual, Vec3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// The first two points are 0.5 apart, less than the distance of 1, and become one at x = 0.25. Two
// points are left, so there is no corner to curve.
TEST(SmoothedPath, CloseNeighboursMergeIntoTheirMidpoint) {
    const auto out = Smooth({{0, 0, 0}, {0.5f, 0, 0}, {10, 0, 0}}, 0.0f, 4, 1.0f);
    ASSERT_EQ(out.size(), 2u);
    ExpectNear(out[0], {0.25f, 0, 0}, "the merged pair");
    ExpectNear(out[1], {10, 0, 0}, "the end");
}

TEST(SmoothedPath, ACornerBecomesACurveOfResolutionPointsPushedOutward) {
    // A right-angle corner at (10, 0, 0): in from the left, out towards +z.
    const auto out = Smooth({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, 1.0f, 4, 2.0f);
    ASSERT_EQ(out.size(), 6u) << "the two ends and four points for the corner";
    ExpectNear(out.front(), {0, 0, 0}, "start");
    ExpectNear(out.back(), {10, 0, 10}, "end");
    // Pushed out along the bisector of the two incoming directions, away from the inside of the turn.
    const float h = std::sqrt(0.5f);
    // Seen from the corner, the neighbours lie along (-1, 0, 0) and (0, 0, 1). Their sum has the
    // direction (-h, 0, h), and the push goes the opposite way by the offset of 1.
    const Vec3 corner(10 + h, 0, -h);
    // The curve from 2 units before the corner, through it, to 2 units after; t = 0, 0.25, 0.5, 0.75.
    const Vec3 from = corner + glm::normalize(Vec3(0, 0, 0) - corner) * 2.0f;
    const Vec3 to = corner + glm::normalize(Vec3(10, 0, 10) - corner) * 2.0f;
    // With k / 4 the last t is 0.75, so the curve starts exactly on its first point but stops
    // short of its last; the path's own end follows it.
    for (int k = 0; k < 4; ++k) {
        const float t = k / 4.0f, u = 1 - t;
        ExpectNear(out[1 + k], u * u * from + 2 * u * t * corner + t * t * to, "curve point");
    }
}

TEST(SmoothedPath, APointOnAStraightLegIsNotPushedAside) {
    // Its two directions cancel: a zero bisector, so no push and no NaN.
    const auto out = Smooth({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}}, 1.0f, 2, 1.0f);
    ASSERT_EQ(out.size(), 4u);
    ExpectNear(out[1], {4, 0, 0}, "the curve starts one unit before the point");
    // At t = 0.5 the weights are 0.25, 0.5 and 0.25, so x = 0.25 × 4 + 0.5 × 5 + 0.25 × 6 = 5.
    ExpectNear(out[2], {5, 0, 0}, "and passes through it");
}

// DrawPath is called on a component in a scene that holds nothing to walk on. It must answer with
// an empty path and not with a straight line between the two points.
TEST(SmoothedPath, WithoutAWalkableSurfaceThereIsNoPath) {
    testing_support::EngineFixture fx;
    SmoothedPathCalculator& calculator =
        fx.scene().CreateObject("Arrow").AddComponent<SmoothedPathCalculator>();
    EXPECT_TRUE(calculator.DrawPath({0, 0, 0}, {10, 0, 10}).empty());
}

}  // namespace
