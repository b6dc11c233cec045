// Sources keep the same state with SDL's dummy driver and with no output at all, so headless game logic
// behaves exactly as with sound.
#include <gtest/gtest.h>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Each test runs once per output kind. The device opens after the engine fixture is built and
// closes before the fixture is destroyed, so sources still in the scene are torn down with no
// device open.
class AudioSourceTest : public ::testing::TestWithParam<AudioOutput>, public testing_support::EngineFixture {
  protected:
    void SetUp() override { opened = AudioDevice::Open({.output = GetParam()}); }
    void TearDown() override { AudioDevice::Close(); }

    // The scene owns the source; the reference is good only while its object lives. The clip is
    // set after the component is added, and nothing plays until the test says so.
    AudioSource& MakeSource(const char* clip, bool loop = false) {
        auto& source = scene().CreateObject("Speaker").AddComponent<AudioSource>();
        source.SetClip(AudioClips::Get(clip));
        source.SetLoop(loop);
        return source;
    }
    // Rebuilds the owner key from the object's id: index in the high 32 bits, generation in the
    // low ones. Index 3 with generation 1 gives 12884901889. It has to match the key the source
    // hands to the mixer, or the count is 0. The cast comes before the shift so that the high bits
    // are kept. Without a mixer the answer is 0.
    size_t Voices(const AudioSource& s) const {
        AudioMixer* m = AudioDevice::Mixer();
        return m ? m->VoiceCount((static_cast<uint64_t>(s.Id().index) << 32) | s.Id().generation) : 0;
    }

    AudioOutput opened = AudioOutput::None;
};

TEST_P(AudioSourceTest, PlayPauseStopKeepStateWithOrWithoutOutput) {
    // Checks that the device came up with the output asked for, as the rest would otherwise test
    // the wrong case.
    EXPECT_EQ(opened, GetParam());
    EXPECT_EQ(AudioDevice::HasOutput(), GetParam() != AudioOutput::None);
    AudioSource& music = MakeSource("music_loop", true);
    EXPECT_FALSE(music.isPlaying());
    music.Play();
    EXPECT_TRUE(music.isPlaying());
    // Thirty frames make half a second, so a frame is 1/60 s. The tolerance of 0.02 is a little
    // over one frame.
    Frames(30);
    EXPECT_NEAR(music.time(), 0.5f, 0.02f);
    if (AudioDevice::HasOutput()) {
        EXPECT_EQ(Voices(music), 1u);
    }

    music.Pause();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_TRUE(music.isPaused());
    Frames(30);
    EXPECT_NEAR(music.time(), 0.5f, 0.02f) << "paused time stands still";
    music.UnPause();
    Frames(30);
    // 0.5 s from before the pause plus 0.5 s after it; the 30 paused frames add nothing.
    EXPECT_NEAR(music.time(), 1.0f, 0.02f);

    music.Stop();
    EXPECT_FALSE(music.isPlaying());
    // Stop rewinds to the start, whereas Pause kept the position.
    EXPECT_EQ(music.time(), 0.0f);
    EXPECT_EQ(Voices(music), 0u);
}

TEST_P(AudioSourceTest, ClipsEndOrLoopOnRealTime) {
    AudioSource& shot = MakeSource("rifle_shot");
    AudioSource& music = MakeSource("music_loop", true);
    shot.Play();
    music.Play();
    Time::SetTimeScale(0.0f);  // sound is not game time: a frozen game still hears its clips end
    // One second, well past the 0.3 s that the clip tests allow a rifle shot.
    Frames(60);
    // The time scale is static, so it is put back before anything else relies on it.
    Time::SetTimeScale(1.0f);
    EXPECT_FALSE(shot.isPlaying());
    EXPECT_TRUE(music.isPlaying());
    const float length = music.clip()->length();
    // Comes on top of the second already played, which pushes the loop past its end. A clip of 8 s
    // would have run 9 s by then and stand at about 1 s.
    Frames(static_cast<int>(length * 60.0f));
    EXPECT_TRUE(music.isPlaying());
    EXPECT_LT(music.time(), length);
}

TEST_P(AudioSourceTest, OneShotsDoNotCountAsPlayingAndStopWithTheSource) {
    // This clip is never played; it only shows that one-shots run beside it without making the
    // source count as playing.
    AudioSource& source = MakeSource("music_loop");
    source.PlayOneShot(AudioClips::Get("explosion"), 0.5f);
    source.PlayOneShot(AudioClips::Get("explosion"));
    EXPECT_FALSE(source.isPlaying());
    if (AudioDevice::HasOutput()) {
        EXPECT_EQ(Voices(source), 2u);
    }
    // Has to end the one-shots too, although isPlaying is already false.
    source.Stop();
    EXPECT_EQ(Voices(source), 0u);
}

TEST_P(AudioSourceTest, DisablingStopsAndPlayOnAwakeStartsOnEnable) {
    auto& object = scene().CreateObject("Jingle");
    // Made inactive first, so that the clip and playOnAwake are set before the component is
    // enabled for the first time.
    object.SetActive(false);
    auto& source = object.AddComponent<AudioSource>();
    source.SetClip(AudioClips::Get("music_loop"));
    source.playOnAwake = true;
    EXPECT_FALSE(source.isPlaying());
    object.SetActive(true);
    EXPECT_TRUE(source.isPlaying());
    source.SetEnabled(false);
    EXPECT_FALSE(source.isPlaying());
}

TEST_P(AudioSourceTest, PlayWithoutClipWarnsAndStaysSilent) {
    // Built by hand because MakeSource would give it a clip. The object's name appears in the
    // expected warning.
    auto& source = scene().CreateObject("Mute").AddComponent<AudioSource>();
    Log::Capture capture;
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(capture.Contains("AudioSource on Mute: Play with no clip"));
}

TEST_P(AudioSourceTest, MuteAndVolumeKeepPlaying) {
    AudioSource& source = MakeSource("music_loop", true);
    source.Play();
    source.SetMute(true);
    // Out of range on purpose. The volume read back is 1 even while muted, so muting does not
    // overwrite it.
    source.SetVolume(2.0f);
    Frames(6);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.volume(), 1.0f) << "volume is clamped to 0..1";
}

INSTANTIATE_TEST_SUITE_P(Outputs, AudioSourceTest, ::testing::Values(AudioOutput::Dummy, AudioOutput::None),
                         [](const auto& info) {
                             return info.param == AudioOutput::Dummy ? "Dummy" : "None";
                         });

TEST(AudioListenerTest, LatestEnabledListenerIsCurrentAndDestroyedOnesDropOut) {
    // A local fixture, since this test needs a scene but no audio device.
    testing_support::EngineFixture f;
    EXPECT_EQ(AudioListener::Current(), nullptr);
    auto& a = f.scene().CreateObject("A").AddComponent<AudioListener>();
    auto& bObject = f.scene().CreateObject("B");
    auto& b = bObject.AddComponent<AudioListener>();
    EXPECT_EQ(AudioListener::Current(), &b);
    Destroy(bObject);
    // The check comes a frame after Destroy, which gives the removal time to take effect. The
    // older listener must then take over rather than leaving none.
    f.Frames(1);
    EXPECT_EQ(AudioListener::Current(), &a);
}

}  // namespace
