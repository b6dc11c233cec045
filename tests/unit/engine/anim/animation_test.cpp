// The clip player: wrap modes, queueing, play/rewind semantics, events, tweens, frozen time and the
// authoring errors of unknown names.
#include "engine/anim/Animation.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"
#include "tests/unit/engine/anim/AnimFixture.h"

using namespace engine;
using anim_test::Probe;
using anim_test::Ramp;

namespace {

// Steps a clip player on a single scene object and compares pose, clip time, raised events and log
// lines with values worked out by hand. Most tests add clips, start one by name, move time with
// the fixture's Advance and read local x, which the one-second ramp makes equal to the seconds
// played. The frozen-time test runs whole engine frames instead, because it is about how game time
// and unscaled time part there. The two references bind in declaration order, so the object has to
// stay declared before the player that is added to it.
class AnimationTest : public ::testing::Test, public testing_support::EngineFixture {
  protected:
    GameObject& object = scene().CreateObject("Probe");
    Animation& anim = object.AddComponent<Animation>();
    float X() const { return object.transform().localPosition().x; }
    // Goes in whole steps, so `seconds` should be a multiple of `step`: 0.3 would take two steps
    // of 0.25 and land on 0.5. The small slack keeps a rounded sum just short of the goal from
    // adding one more step.
    void Advance(float seconds, float step = 0.25f) {
        for (float done = 0.0f; done < seconds - 1e-6f; done += step) anim.Advance(step);
    }
};

struct WrapCase {
    const char* name;
    WrapMode wrap;
    float seconds;
    float expectedX;
    bool playing;
};

class AnimationWrapTest : public AnimationTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(AnimationWrapTest, PoseAndPlayingAfterTime) {
    const WrapCase& c = GetParam();
    anim.AddClip(Ramp("Ramp", c.wrap));
    ASSERT_TRUE(anim.Play("Ramp"));
    Advance(c.seconds);
    EXPECT_NEAR(X(), c.expectedX, 1e-4f) << c.name;
    EXPECT_EQ(anim.IsPlaying("Ramp"), c.playing) << c.name;
}

// At 1.25 s Loop is 0.25 into its second lap, while PingPong is on its way down at 1 - 0.25 =
// 0.75. There and back takes 2 s, so 2.25 s reads 0.25 again. Once and ClampForever both rest at
// 1, but only Once stops counting as playing.
INSTANTIATE_TEST_SUITE_P(
    Wraps, AnimationWrapTest,
    ::testing::Values(WrapCase{"OnceMidway", WrapMode::Once, 0.5f, 0.5f, true},
                      WrapCase{"OnceEndsOnItsLastPose", WrapMode::Once, 1.5f, 1.0f, false},
                      WrapCase{"LoopStartsOver", WrapMode::Loop, 1.25f, 0.25f, true},
                      WrapCase{"PingPongComesBack", WrapMode::PingPong, 1.25f, 0.75f, true},
                      WrapCase{"PingPongSecondLap", WrapMode::PingPong, 2.25f, 0.25f, true},
                      WrapCase{"ClampForeverHolds", WrapMode::ClampForever, 3.0f, 1.0f, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimationTest, ComponentWrapModeOverridesTheClips) {
    anim.wrapMode = WrapMode::Loop;
    anim.AddClip(Ramp("Ramp", WrapMode::Once));
    anim.Play("Ramp");
    // The component's mode reaches the clip through this assignment to its playing state. With
    // Loop, 1.25 s wraps to 0.25; as Once the ramp would have ended at 1.
    anim["Ramp"]->wrapMode = anim.wrapMode;
    Advance(1.25f);
    EXPECT_TRUE(anim.IsPlaying("Ramp"));
    EXPECT_NEAR(X(), 0.25f, 1e-4f);
}

TEST_F(AnimationTest, QueuedClipStartsWhenTheCurrentOneEnds) {
    anim.AddClip(Ramp("Shoot", WrapMode::Once, 0.5f));
    anim.AddClip(Ramp("Fly", WrapMode::Loop));
    anim.Play("Shoot");
    anim.PlayQueued("Fly");
    Advance(0.25f);
    EXPECT_TRUE(anim.IsPlaying("Shoot"));
    EXPECT_FALSE(anim.IsPlaying("Fly"));
    EXPECT_TRUE(anim.isPlaying());
    // 0.25 + 0.5 = 0.75 s is past the 0.5 s that Shoot lasts, so the queued Fly has taken over by
    // now.
    Advance(0.5f);
    EXPECT_FALSE(anim.IsPlaying("Shoot"));
    EXPECT_TRUE(anim.IsPlaying("Fly"));
}

TEST_F(AnimationTest, PlayDropsTheQueueAndPlayNowStartsAtOnce) {
    anim.AddClip(Ramp("Shoot", WrapMode::Once, 0.5f));
    anim.AddClip(Ramp("Fly", WrapMode::Loop));
    anim.AddClip(Ramp("Idle", WrapMode::Once, 0.25f));
    anim.Play("Shoot");
    anim.PlayQueued("Fly");
    anim.Play("Idle");
    Advance(1.0f);
    EXPECT_FALSE(anim.IsPlaying("Fly")) << "Play replaces whatever was queued";
    EXPECT_FALSE(anim.isPlaying());

    anim.Play("Shoot");
    // PlayNow neither waits for Shoot nor stops it, so both count as playing.
    anim.PlayQueued("Fly", QueueMode::PlayNow);
    EXPECT_TRUE(anim.IsPlaying("Fly"));
    EXPECT_TRUE(anim.IsPlaying("Shoot"));
}

// The game rewinds before playing to restart a clip; Play alone continues one that plays.
TEST_F(AnimationTest, PlayContinuesRewindRestarts) {
    anim.AddClip(Ramp("Ramp", WrapMode::Once));
    anim.Play("Ramp");
    Advance(0.5f);
    anim.Play("Ramp");
    EXPECT_FLOAT_EQ(anim["Ramp"]->time, 0.5f);
    EXPECT_FLOAT_EQ(anim["Ramp"]->normalizedTime(), 0.5f);
    anim.Rewind();
    EXPECT_FLOAT_EQ(anim["Ramp"]->time, 0.0f);
    // At double speed 0.25 s of stepping covers 0.5 s of the rewound clip, while ClipLength below
    // still gives the clip's own 1 s.
    anim["Ramp"]->speed = 2.0f;
    Advance(0.25f);
    EXPECT_NEAR(X(), 0.5f, 1e-4f);
    anim.Stop();
    EXPECT_FALSE(anim.isPlaying());
    EXPECT_FLOAT_EQ(anim.ClipLength("Ramp"), 1.0f);
}

TEST_F(AnimationTest, EventsFireOncePerPassIncludingLoops) {
    auto clip = std::make_shared<AnimationClip>(*Ramp("Walk", WrapMode::Loop));
    int callbacks = 0;
    clip->AddEvent(
        {.normalizedTime = 0.5f, .name = "PlayAudio", .text = "step", .callback = [&](GameObject&) {
             ++callbacks;
         }});
    clip->AddEvent({.normalizedTime = 0.0f, .name = "Begin", .text = ""});
    anim.AddClip(clip);
    std::vector<std::string> raised;
    anim.animationEvent.Add([&](const AnimationEvent& e) { raised.push_back(e.name + ":" + e.text); });
    anim.Play("Walk");
    // Laps begin at 0, 1 and 2 s and pass their middle at 0.5 and 1.5 s, hence three Begins and
    // two steps; 2.5 s is not reached.
    Advance(2.25f);
    EXPECT_EQ(callbacks, 2);
    EXPECT_EQ(raised,
              (std::vector<std::string>{"Begin:", "PlayAudio:step", "Begin:", "PlayAudio:step", "Begin:"}));
}

TEST_F(AnimationTest, TweensDrivePropertiesAndAdditiveChannelsFromTheRestPose) {
    auto& probe = object.AddComponent<Probe>();
    // Moved off zero before anything plays, so the slide can show that it adds to the rest pose: x
    // stays 2 while y gains 3.
    object.transform().SetLocalPosition({2.0f, 0.0f, 0.0f});
    anim.AddClip(tween::Fade("FadeOut", 1.0f, 1.0f, 0.0f, bind::Float("value", &Probe::value)));
    anim.AddClip(tween::Slide("SlideUp", 0.5f, Vec3(0.0f), Vec3(0.0f, 3.0f, 0.0f)));
    anim.AddClip(tween::Punch("Punch", 0.5f, Vec3(0.3f)));

    anim.Play("FadeOut");
    Advance(0.5f);
    EXPECT_NEAR(probe.value, 0.5f, 1e-4f);
    Advance(1.0f);
    EXPECT_NEAR(probe.value, 0.0f, 1e-4f);

    anim.Play("SlideUp");
    Advance(1.0f);
    EXPECT_NEAR(object.transform().localPosition().x, 2.0f, 1e-4f);
    EXPECT_NEAR(object.transform().localPosition().y, 3.0f, 1e-4f);

    anim.Play("Punch");
    anim.Advance(0.1f);
    EXPECT_GT(object.transform().localScale().x, 1.01f);
    Advance(1.0f);
    EXPECT_NEAR(object.transform().localScale().x, 1.0f, 1e-4f) << "a punch settles on the rest scale";
}

TEST_F(AnimationTest, FrozenTimeStopsGameTimeButNotUnscaled) {
    auto& other = scene().CreateObject("Menu");
    auto& menuAnim = other.AddComponent<Animation>();
    menuAnim.useUnscaledTime = true;
    menuAnim.AddClip(Ramp("Ramp", WrapMode::Once));
    anim.AddClip(Ramp("Ramp", WrapMode::Once));
    anim.Play("Ramp");
    menuAnim.Play("Ramp");
    Time::SetTimeScale(0.0f);
    Frames(30);
    // Put back before the checks, since the scale is not set on this fixture's objects and a
    // failed check should not matter to it.
    Time::SetTimeScale(1.0f);
    EXPECT_FLOAT_EQ(anim["Ramp"]->time, 0.0f);
    EXPECT_NEAR(menuAnim["Ramp"]->time, 0.5f, 1e-3f);
}

TEST_F(AnimationTest, UnknownNamesAreLoggedNotFatal) {
    Log::Capture capture;
    EXPECT_FALSE(anim.Play("Nope"));
    EXPECT_FALSE(anim.PlayQueued("Nope"));
    EXPECT_EQ(anim.ClipLength("Nope"), 0.0f);
    EXPECT_EQ(anim["Nope"], nullptr);
    anim.Rewind("Nope");
    anim.Stop("Nope");
    EXPECT_TRUE(capture.Contains("Animation on Probe: no clip 'Nope'"));
}

TEST_F(AnimationTest, TrackOnAMissingChildIsReportedOnce) {
    AnimationTrack track{
        .path = "Turret", .target = TrackTarget::LocalScale, .sample = [](float) { return Vec4(2.0f); }};
    anim.AddClip(tween::Clip("Grow", 1.0f, WrapMode::Loop, {track}));
    Log::Capture capture;
    anim.Play("Grow");
    // Four steps of 0.25 s each miss the child, yet only one log line may name it.
    Advance(1.0f);
    size_t reports = 0;
    for (const std::string& line : capture.Lines()) reports += line.find("'Turret'") != std::string::npos;
    EXPECT_EQ(reports, 1u);

    auto& turret = scene().CreateObject("Turret", &object.transform());
    Advance(0.25f);
    EXPECT_FLOAT_EQ(turret.transform().localScale().x, 2.0f) << "the child path is looked up each frame";
}

TEST_F(AnimationTest, PlayAutomaticallyPlaysTheDefaultClipOnEnable) {
    auto& o = scene().CreateObject("Auto");
    // Inactive while the component is added, so that the default clip is already set when the
    // player is first enabled.
    o.SetActive(false);
    auto& a = o.AddComponent<Animation>();
    a.clip = Ramp("Idle", WrapMode::Loop);
    o.SetActive(true);
    EXPECT_TRUE(a.IsPlaying("Idle"));
}

}  // namespace
