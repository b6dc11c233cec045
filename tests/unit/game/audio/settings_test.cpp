// The settings drawer switches, the mute button and the show/hide button.
#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/haptics/Haptics.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Canvas.h"
#include "game/Fernwick/GameResources/BoolPrefs.h"
#include "game/Fernwick/Setting/MuteBtn.h"
#include "game/Fernwick/Setting/Setting.h"
#include "game/Fernwick/Setting/SettingBtn.h"
#include "game/Fernwick/Setting/SettingsDrawerBuilder.h"
#include "game/Qorv/AudioPlayer/AudioPlayer.h"
#include "game/Qorv/AudioPlayer/QAduioPlayerManager.h"
#include "game/Qorv/AudioPlayer/SoundSwitches.h"

#include "tests/support/EngineFixture.h"
#include "tests/support/TempStore.h"

namespace {

using namespace Fernwick;

// Exercises the settings drawer, the mute button and the show/hide button by calling their click
// handlers directly. Drawer() builds the drawer under a canvas and runs one frame before handing
// it over. A switch click flips a static flag on Setting, stores 1 or 0, swaps the icon and
// reaches Haptics or the mixer buses at once, so the tests check without running another frame.
// Haptics is reached through static calls too, which is why TearDown enables it again after a test
// that may have switched it off.
class Settings : public ::testing::Test {
  protected:
    Setting& Drawer() {
        auto& canvas = fx.scene().CreateObject("Canvas");
        canvas.AddComponent<engine::ui::Canvas>();
        Setting& setting = BuildSettingsDrawer(fx.scene(), canvas.transform(), art);
        fx.Frames(1);
        return setting;
    }
    void TearDown() override { engine::Haptics::SetEnabled(true); }

    testing_support::TempStore store;
    testing_support::EngineFixture fx;
    SettingsDrawerArt art;
};

TEST_F(Settings, FreshProfileShowsBothSwitchesOn) {
    Setting& s = Drawer();
    EXPECT_TRUE(Setting::isVibrationOn);
    EXPECT_TRUE(Setting::isSoundOn);
    EXPECT_EQ(s.vibrationIcon->sprite, art.vibrateOn);
    EXPECT_EQ(s.soundIcon->sprite, art.soundOn);
    EXPECT_TRUE(engine::Haptics::enabled());
}

TEST_F(Settings, SwitchClicksStoreOneOrZeroAtOnce) {
    struct Case {
        const char* key;
        void (Setting::*click)();
        int clicks;
        int stored;
    };
    // Both switches start on, so an odd number of clicks stores 0 and an even number stores 1.
    const Case cases[] = {
        {"Vibrate", &Setting::OnVibrateClick, 1, 0},
        {"Vibrate", &Setting::OnVibrateClick, 2, 1},
        {"Sound", &Setting::OnSoundClick, 1, 0},
        {"Sound", &Setting::OnSoundClick, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " x" << c.clicks);
        // Each case gets its own store and engine, so the clicks of an earlier case cannot shift
        // the starting state.
        testing_support::TempStore local;
        // This variable hides the namespace of the same name, but engine:: still compiles below,
        // because lookup before :: ignores variables.
        testing_support::EngineFixture engine;
        auto& canvas = engine.scene().CreateObject("Canvas");
        Setting& s = BuildSettingsDrawer(engine.scene(), canvas.transform(), art);
        // The outer parentheses are required: a call binds tighter than .*, so the member pointer
        // has to be applied to s first.
        for (int i = 0; i < c.clicks; ++i) (s.*c.click)();
        // Read twice: here to show that the click itself stores the value, and again after Reopen
        // to show that it was really saved.
        EXPECT_EQ(engine::Prefs::Store().GetInt(c.key, -1), c.stored);
        local.Reopen();
        EXPECT_EQ(engine::Prefs::Store().GetInt(c.key, -1), c.stored);
    }
}

TEST_F(Settings, VibrationSwitchGovernsHapticPulses) {
    Setting& s = Drawer();
    // Pulse counts are kept statically, so they are cleared before this test compares exact
    // numbers.
    engine::Haptics::ResetCounts();
    s.OnVibrateClick();
    EXPECT_EQ(s.vibrationIcon->sprite, art.vibrateOff);
    engine::Haptics::Heavy();
    // A pulse asked for while vibration is off is not counted, which is why the final count below
    // is 1 and not 2.
    EXPECT_EQ(engine::Haptics::PulseCount(engine::HapticStrength::Heavy), 0u);

    // A restart with "Vibrate" = 0 keeps pulses off before any drawer is built.
    engine::Haptics::SetEnabled(true);
    store.Reopen();
    // Haptics was forced on just above, so finding it off after this call proves that LoadSwitches
    // applied the stored 0.
    Setting::LoadSwitches();
    EXPECT_FALSE(engine::Haptics::enabled());
    s.OnVibrateClick();
    engine::Haptics::Heavy();
    EXPECT_EQ(engine::Haptics::PulseCount(engine::HapticStrength::Heavy), 1u);
}

TEST_F(Settings, StoredValueOtherThanOneReadsAsOff) {
    // Stored before the drawer is built, since the switches are read then. Only exactly 1 means
    // on; a plain non-zero test would read 7 as on.
    engine::Prefs::Store().SetInt("Sound", 7);
    Drawer();
    EXPECT_FALSE(Setting::isSoundOn);
}

TEST_F(Settings, GearOpensThenCloses) {
    Setting& s = Drawer();
    s.OnGearClick();
    EXPECT_TRUE(s.isOpen);
    EXPECT_TRUE(s.anim->IsPlaying("Setting_Open"));
    // Half a second for the opening slide. isOpen itself changes with the click and does not wait
    // for the animation.
    fx.Frames(30);
    s.OnGearClick();
    EXPECT_FALSE(s.isOpen);
    EXPECT_TRUE(s.anim->IsPlaying("Setting_Close"));
}

TEST_F(Settings, MuteButtonMutesTheSharedSourceAndShowsIt) {
    // The shared player exists before the drawer, so the button has a source to mute and to show
    // from its first frame.
    auto& player = fx.scene().CreateObject("Shared").AddComponent<AudioPlayer>();
    Drawer();
    auto* mute = engine::FindFirstObjectByType<MuteBtn>();
    ASSERT_NE(mute, nullptr);
    // The icon shows the current state, not the action: the unMute sprite while sound is audible,
    // the mute sprite after the click.
    EXPECT_EQ(mute->muteImage->sprite, art.unMute);
    mute->OnClick();
    EXPECT_TRUE(player.audioSource->mute());
    EXPECT_EQ(engine::Prefs::Store().GetInt("AudioPlayer", -1), 1);
    EXPECT_EQ(mute->muteImage->sprite, art.mute);
}

TEST_F(Settings, SettingBtnStartsHiddenAndToggles) {
    auto& content = fx.scene().CreateObject("Content");
    auto& button = fx.scene().CreateObject("Button").AddComponent<SettingBtn>();
    // Assigned before the first frame, because that frame is when the button hides its content.
    button.content = content;
    fx.Frames(1);
    EXPECT_FALSE(content.activeSelf());
    button.OnClick();
    EXPECT_TRUE(content.activeSelf());
    button.OnClick();
    EXPECT_FALSE(content.activeSelf());
}

// Every switch a player can touch, and what each bus then lets through. The drawer's sound switch and the
// mute button silence everything; the effects and music switches only their own bus.
struct SwitchCase {
    const char* what;
    // The first three flags mean audible when true, while mute means silent when true.
    bool sound, effects, music, mute;
    float effectsBus, musicBus;
};

TEST_F(Settings, SavedSwitchesSetWhatEachMixerBusLetsThrough) {
    // A bus is open only if the drawer's sound switch is on, its own switch is on and mute is off.
    // In the last row effects is true, but sound is false, so the effects bus still reads 0.
    const SwitchCase cases[] = {
        {"fresh profile", true, true, true, false, 1.0f, 1.0f},
        {"drawer sound off", false, true, true, false, 0.0f, 0.0f},
        {"muted", true, true, true, true, 0.0f, 0.0f},
        {"effects off", true, false, true, false, 0.0f, 1.0f},
        {"music off", true, true, false, false, 1.0f, 0.0f},
        {"sound off, music off", false, true, false, false, 0.0f, 0.0f},
    };
    for (const SwitchCase& c : cases) {
        // These three writes go through BoolPrefs and not through the switches' own setters, so
        // the mute call must stay last: it makes the mixer take up all four values.
        BoolPrefs::SetBool(Setting::soundKey, c.sound);
        BoolPrefs::SetBool(QAduioPlayerManager::kSoundKey, c.effects);
        BoolPrefs::SetBool(QAduioPlayerManager::kMusicKey, c.music);
        AudioPlayer::SetSettingMute(c.mute);  // applies at once, as every switch's setter does
        EXPECT_EQ(engine::AudioDevice::busVolume(engine::AudioBus::Effects), c.effectsBus) << c.what;
        EXPECT_EQ(engine::AudioDevice::busVolume(engine::AudioBus::Music), c.musicBus) << c.what;
    }
    AudioPlayer::SetSettingMute(false);
}

TEST_F(Settings, TheDrawersSoundSwitchSilencesTheMixerAtOnce) {
    Setting& s = Drawer();
    // Asserted first, because a bus that was already silent would make the next checks pass
    // without the click doing anything.
    ASSERT_EQ(engine::AudioDevice::busVolume(engine::AudioBus::Effects), 1.0f);
    s.OnSoundClick();
    EXPECT_EQ(engine::AudioDevice::busVolume(engine::AudioBus::Effects), 0.0f);
    EXPECT_EQ(engine::AudioDevice::busVolume(engine::AudioBus::Music), 0.0f);
    s.OnSoundClick();
    EXPECT_EQ(engine::AudioDevice::busVolume(engine::AudioBus::Effects), 1.0f);
    EXPECT_EQ(engine::AudioDevice::busVolume(engine::AudioBus::Music), 1.0f);
}

}  // namespace
