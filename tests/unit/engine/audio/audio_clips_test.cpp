// The synthesized clips: each one the game names exists, lasts what its use needs, is audible and
// leaves headroom; the weapons sound different from each other.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioClips.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// Both bounds are inclusive and in seconds. The name doubles as the test's suffix, so it must be
// unique in the list and hold only letters, digits and underscores.
struct ClipCase {
    const char* name;
    float minSeconds;
    float maxSeconds;
};

class BuiltInClipTest : public ::testing::TestWithParam<ClipCase> {};

TEST_P(BuiltInClipTest, HasItsLengthIsAudibleAndStaysUnderFullScale) {
    const ClipCase& c = GetParam();
    AudioClipPtr clip = AudioClips::Get(c.name);
    // A null clip ends the test here, since the lines below dereference it.
    ASSERT_NE(clip, nullptr) << c.name;
    EXPECT_EQ(clip->name(), c.name);
    EXPECT_GE(clip->length(), c.minSeconds) << c.name;
    EXPECT_LE(clip->length(), c.maxSeconds) << c.name;
    EXPECT_GT(clip->Rms(), 0.01f) << c.name << " is (nearly) silent";
    EXPECT_LT(clip->Peak(), 1.0f) << c.name << " would clip on its own";
    // Looks at each sample itself, so one NaN or infinity is caught whatever Rms and Peak make of
    // it. ASSERT stops at the first bad sample instead of printing thousands of failures.
    for (float s : clip->samples()) ASSERT_TRUE(std::isfinite(s)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Clips, BuiltInClipTest,
    ::testing::Values(ClipCase{"rifle_shot", 0.05f, 0.3f}, ClipCase{"minigun_shot", 0.03f, 0.12f},
                      ClipCase{"sniper_shot", 0.2f, 1.0f}, ClipCase{"missile_launch", 0.3f, 1.2f},
                      ClipCase{"explosion", 0.6f, 2.0f}, ClipCase{"bite", 0.08f, 0.4f},
                      ClipCase{"zombie_groan", 0.4f, 1.5f}, ClipCase{"hit", 0.03f, 0.2f},
                      ClipCase{"ui_click", 0.01f, 0.1f}, ClipCase{"card_reveal", 0.2f, 0.6f},
                      ClipCase{"level_up", 0.4f, 1.2f}, ClipCase{"coin", 0.1f, 0.5f},
                      ClipCase{"victory", 1.0f, 3.0f}, ClipCase{"defeat", 1.0f, 3.0f},
                      ClipCase{"music_loop", 4.0f, 16.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AudioClipsTest, MusicIsQuieterThanEffects) {
    EXPECT_LT(AudioClips::Get("music_loop")->Peak(), AudioClips::Get("explosion")->Peak());
}

// A rapid weapon must not reuse a slower one's sound: compare length and energy, which the ear hears.
TEST(AudioClipsTest, WeaponsAreDistinct) {
    const char* weapons[] = {"rifle_shot", "minigun_shot", "sniper_shot", "missile_launch"};
    for (const char* a : weapons) {
        for (const char* b : weapons) {
            // Keeps each pair once and skips a clip against itself: four names give six pairs, and
            // "minigun_shot" meets "rifle_shot" only with the minigun as a.
            if (std::string(a) >= b) continue;
            const AudioClipPtr ca = AudioClips::Get(a), cb = AudioClips::Get(b);
            // Two weapons count as alike only when both measures are close. Lengths of 0.100 and
            // 0.105 s are within the 10 ms limit, but still pass if the RMS values differ by 0.005
            // or more.
            const bool sameLength = std::fabs(ca->length() - cb->length()) < 0.01f;
            const bool sameEnergy = std::fabs(ca->Rms() - cb->Rms()) < 0.005f;
            EXPECT_FALSE(sameLength && sameEnergy) << a << " and " << b << " sound alike";
        }
    }
}

TEST(AudioClipsTest, SynthesisIsDeterministic) {
    // Registering a copy under another name and comparing keeps the registry's clip untouched.
    const AudioClipPtr first = AudioClips::Get("explosion");
    AudioClips::Register(first);
    EXPECT_EQ(AudioClips::Get("explosion")->samples(), first->samples());
}

TEST(AudioClipsTest, UnknownNameIsLoggedAndEmpty) {
    // Must exist before the lookup, so that the message is logged while it is listening.
    Log::Capture capture;
    EXPECT_EQ(AudioClips::Get("no_such_sound"), nullptr);
    EXPECT_TRUE(capture.Contains("no clip 'no_such_sound'"));
    EXPECT_EQ(AudioClips::Find("no_such_sound"), nullptr);
}

TEST(AudioClipsTest, RegisteredClipsAreFoundByName) {
    // 800 samples at 8000 per second last 0.1 s, the length expected below. Nothing here takes the
    // clip out again, so its name must not be one the game uses.
    AudioClips::Register(
        std::make_shared<const AudioClip>("test_beep", 8000, std::vector<float>(800, 0.25f)));
    ASSERT_TRUE(AudioClips::Has("test_beep"));
    EXPECT_FLOAT_EQ(AudioClips::Get("test_beep")->length(), 0.1f);
}

}  // namespace
