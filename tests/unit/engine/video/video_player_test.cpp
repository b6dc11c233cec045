// Video playback headless: length and time under game and real time, the end and loop notifications,
// and frames that are computed only when asked for and versioned when they change.
#include <gtest/gtest.h>

#include "engine/video/VideoPlayer.h"

#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Drives a VideoPlayer by stepping fixture frames, then reads back its time, events, pixels and
// captions. The tests share a procedural two-second clip of 4 by 2 pixels: its background red
// rises as t / 2, a blue layer covers the left half from 1.0 s, and a caption shows between 0.5 s
// and 1.5 s. SetUp loads this clip and counts end notifications in ends before each fixture test,
// so a test can call Play at once and move on with Frames or jump with SetTime.
VideoClipPtr TwoSecondFade() {
    auto clip = std::make_shared<VideoClip>();
    clip->name = "fade";
    clip->length = 2.0f;
    clip->width = 4;
    clip->height = 2;
    clip->frameRate = 10.0f;
    clip->colourAt = [](float t, float, float) { return Vec4(t / 2.0f, 0.0f, 0.0f, 1.0f); };
    clip->layers.push_back(
        {.colour = {0.0f, 0.0f, 1.0f, 1.0f}, .rect = {0.0f, 0.0f, 0.5f, 1.0f}, .start = 1.0f});
    clip->layers.push_back(
        {.colour = {1.0f, 1.0f, 1.0f, 1.0f}, .start = 0.5f, .end = 1.5f, .text = "WAVE 2"});
    return clip;
}

class VideoPlayerTest : public ::testing::Test, public testing_support::EngineFixture {
  protected:
    // The EngineFixture base is constructed before this member, so scene() already works in the
    // initialiser.
    VideoPlayer& player = scene().CreateObject("Screen").AddComponent<VideoPlayer>();
    int ends = 0;
    void SetUp() override {
        player.SetClip(TwoSecondFade());
        player.loopPointReached.Add([this](VideoPlayer&) { ++ends; });
    }
};

TEST_F(VideoPlayerTest, PlaysForItsLengthThenReportsTheEndOnce) {
    int prepared = 0;
    player.prepareCompleted.Add([&](VideoPlayer&) { ++prepared; });
    player.Prepare();
    EXPECT_TRUE(player.isPrepared());
    EXPECT_EQ(prepared, 1);
    EXPECT_DOUBLE_EQ(player.length(), 2.0);
    player.Play();
    Frames(60);
    EXPECT_NEAR(player.time(), 1.0, 1e-3);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(ends, 0);
    // 60 + 90 frames at 1/60 s make 2.5 s, past the 2.0 s clip. Time must stop exactly at the
    // length, and the surplus frames must not raise a second end.
    Frames(90);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_DOUBLE_EQ(player.time(), 2.0);
    EXPECT_EQ(ends, 1);
    player.Play();  // from the end: starts over
    EXPECT_DOUBLE_EQ(player.time(), 0.0);
}

TEST_F(VideoPlayerTest, LoopingReportsEveryLoop) {
    player.isLooping = true;
    player.Play();
    // Five seconds cross the end at 2 s and 4 s, hence two reports, and leave 1 s of the third
    // pass.
    Frames(60 * 5);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(ends, 2);
    EXPECT_NEAR(player.time(), 1.0, 1e-3);
}

TEST_F(VideoPlayerTest, GameTimeFreezesPlaybackUnlessUnscaled) {
    player.Play();
    Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_DOUBLE_EQ(player.time(), 0.0);
    player.useUnscaledTime = true;
    Frames(30);
    // The scale is set through a static call, so it goes back to 1 before the test ends.
    Time::SetTimeScale(1.0f);
    EXPECT_NEAR(player.time(), 0.5, 1e-3);
}

TEST_F(VideoPlayerTest, FramesAreVersionedAndShowBackgroundLayersAndCaptions) {
    player.Play();
    const VideoFrame& first = player.frame();
    ASSERT_EQ(first.rgba.size(), 4u * 2u * 4u);
    // The version is copied out because first is a reference, whose contents a later draw may
    // change.
    const uint64_t v0 = first.version;
    EXPECT_EQ(player.frame().version, v0) << "the same moment is not drawn twice";
    EXPECT_TRUE(player.captions().empty());

    player.SetTime(1.2);
    const VideoFrame& later = player.frame();
    EXPECT_GT(later.version, v0);
    EXPECT_EQ(later.rgba[0], 0);  // left half: the blue layer over the background
    EXPECT_EQ(later.rgba[2], 255);
    // Pixel 3 of the first row lies right of the layer's 0.5 edge, so the background shows: 1.2 /
    // 2 * 255 = 153.
    EXPECT_EQ(later.rgba[3 * 4 + 0], 153);  // right half: background red at t = 1.2 of 2
    ASSERT_EQ(player.captions().size(), 1u);
    EXPECT_EQ(player.captions()[0].text, "WAVE 2");
}

TEST_F(VideoPlayerTest, StopRewindsAndAClipChangeNeedsPreparing) {
    player.Play();
    Frames(30);
    player.Stop();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_DOUBLE_EQ(player.time(), 0.0);
    // A new clip drops the prepared state, yet its length can be read before Prepare.
    player.SetClip(VideoClips::Get("victory"));
    EXPECT_FALSE(player.isPrepared());
    EXPECT_GT(player.length(), 1.0);
}

TEST(VideoClipsTest, EndScreenClipsExistAndUnknownNamesAreLogged) {
    for (const char* name : {"victory", "defeat"}) {
        VideoClipPtr clip = VideoClips::Get(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->length, 1.0f);
        EXPECT_FALSE(clip->CaptionsAt(clip->length * 0.9f).empty()) << name << " shows its word at the end";
    }
    Log::Capture capture;
    EXPECT_EQ(VideoClips::Get("intro"), nullptr);
    EXPECT_TRUE(capture.Contains("VideoClips: no clip 'intro'"));
}

TEST(VideoPlayerErrorsTest, PlayWithoutAClipIsLogged) {
    testing_support::EngineFixture f;
    auto& p = f.scene().CreateObject("Blank").AddComponent<VideoPlayer>();
    Log::Capture capture;
    p.Play();
    EXPECT_FALSE(p.isPlaying());
    EXPECT_TRUE(capture.Contains("VideoPlayer on Blank: Play with no clip"));
    EXPECT_TRUE(p.frame().rgba.empty());
}

}  // namespace
