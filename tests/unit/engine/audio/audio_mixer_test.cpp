// The mixer under load: voice budgets, stealing order, pausing, and an output that never reaches full
// scale however many loud one-shots start together.
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioMixer.h"

using namespace engine;

namespace {

// Frames per Mix call. A frame is two floats, which is why the output buffers hold kBlock * 2.
constexpr size_t kBlock = 1024;

// A flat signal lets a test read the gain straight from the output: 0.5 at half volume comes out
// as 0.25. The sample count is cut to a whole number, and clips sharing the default name are still
// separate objects.
AudioClipPtr Constant(float value, float seconds, const char* name = "dc") {
    return std::make_shared<const AudioClip>(name, 44100,
                                             std::vector<float>(static_cast<size_t>(44100 * seconds), value));
}

// Mixing is also what moves voices forward, so some tests call this only to let time pass and
// ignore the result. The absolute value is taken because a negative swing can reach full scale
// too.
float MixPeak(AudioMixer& mixer, size_t blocks) {
    std::vector<float> out(kBlock * 2);
    float peak = 0.0f;
    for (size_t b = 0; b < blocks; ++b) {
        mixer.Mix(out.data(), kBlock);
        for (float s : out) peak = std::max(peak, std::fabs(s));
    }
    return peak;
}

TEST(AudioMixerTest, HundredsOfExplosionsAtOnceStayUnderFullScale) {
    AudioMixer mixer;
    const AudioClipPtr boom = AudioClips::Get("explosion");
    const AudioClipPtr shot = AudioClips::Get("rifle_shot");
    // Odd numbers start the explosion and even ones the shot, 150 of each, all under different
    // owners. No owner's voices can therefore be grouped to make the load smaller.
    for (int i = 0; i < 300; ++i)
        mixer.Start({.clip = i % 2 ? boom : shot, .owner = static_cast<uint64_t>(i)});
    EXPECT_LE(mixer.VoiceCount(), static_cast<size_t>(mixer.settings().maxVoices));
    const float peak = MixPeak(mixer, 20);
    EXPECT_LT(peak, 1.0f);
    EXPECT_GT(peak, 0.1f) << "the limiter must not silence the mix";
}

TEST(AudioMixerTest, OneClipCannotTakeEveryVoice) {
    // The clip limit of 4 lies far below the total of 16, so it alone can cut a voice in this
    // test.
    AudioMixer mixer({.maxVoices = 16, .maxVoicesPerClip = 4});
    const AudioClipPtr shot = Constant(0.1f, 1.0f, "shot");
    const AudioClipPtr other = Constant(0.1f, 1.0f, "other");
    std::vector<uint64_t> shots;
    for (int i = 0; i < 10; ++i) shots.push_back(mixer.Start({.clip = shot}));
    EXPECT_EQ(mixer.VoiceCount(), 4u);
    // The newest four survive: a fresh shot is heard, the oldest is the one cut.
    EXPECT_FALSE(mixer.IsPlaying(shots.front()));
    EXPECT_TRUE(mixer.IsPlaying(shots.back()));
    // Another clip has a budget of its own: it starts, shown by an id other than 0, and brings the
    // count to 4 + 1 = 5.
    EXPECT_NE(mixer.Start({.clip = other}), 0u);
    EXPECT_EQ(mixer.VoiceCount(), 5u);
}

TEST(AudioMixerTest, FullBudgetStealsOneShotsButNeverLoops) {
    // Each clip is started once, so the limit per clip is never reached and only the total of 3
    // forces stealing. The loop, a and b fill it, and c then takes the place of a.
    AudioMixer mixer({.maxVoices = 3, .maxVoicesPerClip = 3});
    // The loop is started first on purpose: stealing the oldest voice without regard to its kind
    // would pick it.
    const uint64_t music =
        mixer.Start({.clip = Constant(0.1f, 1.0f, "music"), .loop = true, .oneShot = false});
    const uint64_t first = mixer.Start({.clip = Constant(0.1f, 1.0f, "a")});
    mixer.Start({.clip = Constant(0.1f, 1.0f, "b")});
    mixer.Start({.clip = Constant(0.1f, 1.0f, "c")});
    EXPECT_TRUE(mixer.IsPlaying(music));
    EXPECT_FALSE(mixer.IsPlaying(first));
    EXPECT_EQ(mixer.VoiceCount(), 3u);

    // The single voice is a loop, which leaves nothing to steal, so Start returns 0 and the loop
    // keeps its place.
    AudioMixer loops({.maxVoices = 1, .maxVoicesPerClip = 1});
    loops.Start({.clip = Constant(0.1f, 1.0f, "music"), .loop = true, .oneShot = false});
    EXPECT_EQ(loops.Start({.clip = Constant(0.1f, 1.0f, "a")}), 0u) << "a full budget of loops refuses";
}

TEST(AudioMixerTest, VoicesEndPauseAndFollowTheirOwner) {
    AudioMixer mixer;
    const AudioClipPtr tick = Constant(0.5f, 0.01f);  // 441 samples: ends inside one block
    const uint64_t v = mixer.Start({.clip = tick, .owner = 7});
    mixer.SetPaused(7, true);
    // Two blocks are 2048 frames, far more than the clip's 441 samples, so it would have run out
    // if pausing did not hold its position.
    MixPeak(mixer, 2);
    EXPECT_TRUE(mixer.IsPlaying(v)) << "paused voices hold their place";
    mixer.SetPaused(7, false);
    MixPeak(mixer, 1);
    EXPECT_FALSE(mixer.IsPlaying(v)) << "a one-shot ends at its last sample";

    mixer.Start({.clip = Constant(0.5f, 1.0f), .owner = 9});
    mixer.Start({.clip = Constant(0.5f, 1.0f), .owner = 9});
    EXPECT_EQ(mixer.VoiceCount(9), 2u);
    // One call ends both voices of owner 9. The tick of owner 7 has already ended, so the total
    // over all owners is 0 as well.
    mixer.StopOwner(9);
    EXPECT_EQ(mixer.VoiceCount(), 0u);
}

// The expected value is 0.5 * master * ownerGain * scale; the row with a scale of 0.5 gives 0.5 *
// 1 * 1 * 0.5 = 0.25.
TEST(AudioMixerTest, GainsScaleTheOutput) {
    struct Row {
        float master, ownerGain, scale, expected;
    };
    for (const Row& row :
         {Row{1.0f, 1.0f, 1.0f, 0.5f}, Row{0.5f, 1.0f, 1.0f, 0.25f}, Row{1.0f, 0.0f, 1.0f, 0.0f},
          Row{1.0f, 1.0f, 0.5f, 0.25f}, Row{0.0f, 1.0f, 1.0f, 0.0f}}) {
        AudioMixer mixer;
        mixer.SetMasterVolume(row.master);
        mixer.Start({.clip = Constant(0.5f, 1.0f), .owner = 1, .scale = row.scale});
        // Set after Start, so the gain has to reach a voice that is already playing.
        mixer.SetOwnerGain(1, row.ownerGain);
        std::vector<float> out(kBlock * 2);
        mixer.Mix(out.data(), kBlock);
        // The clip is flat, so one sample can stand for the block. The tolerance leaves room for
        // float rounding.
        EXPECT_NEAR(out[100], row.expected, 1e-4f) << "master " << row.master << " gain " << row.ownerGain;
    }
}

}  // namespace
