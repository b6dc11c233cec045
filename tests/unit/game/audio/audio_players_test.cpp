// The scene sound/music manager, the shared animation sound source and the saved audio switches.
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "game/Qorv/AudioPlayer/AnimatorAudioPlayer.h"
#include "game/Qorv/AudioPlayer/AudioPlayer.h"
#include "game/Qorv/AudioPlayer/QAduioPlayerManager.h"
#include "game/Qorv/AudioPlayer/QAudioPlayer.h"

#include "tests/support/EngineFixture.h"
#include "tests/support/TempStore.h"

namespace {

// Checks sound channels, saved audio switches and the shared animation source against a temporary
// preference store. Manager() adds a QAduioPlayerManager and runs one frame, so its first-run work
// is done before a test looks up a pack by clip name. Static setters change the saved switches and
// volumes, and the tests then read the store or the live sources to see the effect. The animator
// tests depend on whether AudioPlayer::Instance() has something to return, so they add a player
// first or leave it out on purpose.
class AudioPlayers : public ::testing::Test {
  protected:
    QAduioPlayerManager& Manager(engine::AudioClipPtr music = nullptr) {
        auto& object = fx.scene().CreateObject("Audio");
        auto& manager = object.AddComponent<QAduioPlayerManager>();
        manager.backgroundMusic = std::move(music);
        // The music has to be assigned before this frame, because the manager sets up its
        // background track on its first run.
        fx.Frames(1);
        return manager;
    }

    // Members are destroyed in reverse order, so the store declared here outlives the engine in fx
    // and is still there while components shut down.
    testing_support::TempStore store;
    testing_support::EngineFixture fx;
    engine::AudioClipPtr shot = engine::AudioClips::Get("rifle_shot");
    engine::AudioClipPtr music = engine::AudioClips::Get("music_loop");
};

TEST_F(AudioPlayers, SameClipIsNotReplayedWithinItsPlayRate) {
    struct Case {
        float gap;
        float playRate;
        bool replays;
    };
    // A repeat is dropped while the gap is shorter than playRate: 0.05 s against 0.1 s is dropped,
    // 0.15 s is not. A rate of 0 turns the limit off, and 0.5 s against 1.0 s shows that the limit
    // follows the argument and is not a fixed time.
    const Case cases[] = {
        {0.05f, 0.1f, false}, {0.15f, 0.1f, true}, {0.05f, 0.0f, true}, {0.5f, 1.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "gap " << c.gap << " playRate " << c.playRate);
        // A separate engine and manager for each case keep the lastPlay of one case from blocking
        // the first shot of the next.
        testing_support::EngineFixture local;
        auto& manager = local.scene().CreateObject("Audio").AddComponent<QAduioPlayerManager>();
        local.Frames(1);
        manager.PlayAudio(shot, 0.5f, c.playRate);
        const float first = manager.SoundPack("rifle_shot")->lastPlay;
        // One single frame as long as the gap, so game time moves by exactly the amount under
        // test.
        local.Frames(1, c.gap);
        manager.PlayAudio(shot, 0.8f, c.playRate);
        const AudioPack& pack = *manager.SoundPack("rifle_shot");
        EXPECT_EQ(pack.lastPlay != first, c.replays);
        // A dropped call must leave the channel untouched, so its volume stays at the first call's
        // 0.5; only a real replay takes on 0.8.
        EXPECT_FLOAT_EQ(pack.source->volume(), c.replays ? 0.8f : 0.5f);
    }
}

TEST_F(AudioPlayers, SavedSwitchesAndVolumesSurviveARestart) {
    struct Case {
        const char* key;
        std::function<void()> write;
        std::function<bool()> holds;
    };
    const Case cases[] = {
        {"IsSoundPrefKey", [] { QAduioPlayerManager::SetIsSoundOn(false); },
         [] { return !QAduioPlayerManager::IsSoundOn(); }},
        {"IsMusicPrefKey", [] { QAduioPlayerManager::SetIsMusicOn(false); },
         [] { return !QAduioPlayerManager::IsMusicOn(); }},
        {"SoundEffectVolumePrefKey", [] { QAduioPlayerManager::SetSoundEffectVolume(0.4f); },
         [] { return QAduioPlayerManager::SoundEffectVolume() == 0.4f; }},
        {"MusicVolumePrefKey", [] { QAduioPlayerManager::SetMusicEffectVolume(0.3f); },
         [] { return QAduioPlayerManager::MusicEffectVolume() == 0.3f; }},
        {"AudioPlayer", [] { AudioPlayer::SetSettingMute(true); }, [] { return AudioPlayer::SettingMute(); }},
    };
    // A fresh profile: everything on, full volume, unmuted.
    EXPECT_TRUE(QAduioPlayerManager::IsSoundOn());
    EXPECT_TRUE(QAduioPlayerManager::IsMusicOn());
    EXPECT_EQ(QAduioPlayerManager::SoundEffectVolume(), 1.0f);
    EXPECT_EQ(QAduioPlayerManager::MusicEffectVolume(), 1.0f);
    EXPECT_FALSE(AudioPlayer::SettingMute());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Checked before the write, so that a true result afterwards can only come from this
        // case's own setter.
        EXPECT_FALSE(c.holds());
        c.write();
        // Reopening makes the next read come from what was saved, not from a value still held in
        // memory. The key check then pins the stored name, since renaming a key would lose
        // players' saved settings.
        store.Reopen();
        EXPECT_TRUE(engine::Prefs::Store().HasKey(c.key));
        EXPECT_TRUE(c.holds());
    }
}

TEST_F(AudioPlayers, WithSoundOffNoChannelIsMade) {
    QAduioPlayerManager::SetIsSoundOn(false);
    auto& manager = Manager();
    manager.PlayAudio(shot, 1.0f, 0.1f);
    // With the switch off no pack is created at all, so callers of SoundPack must be ready for
    // null.
    EXPECT_EQ(manager.SoundPack("rifle_shot"), nullptr);
}

TEST_F(AudioPlayers, BackgroundMusicStartsLoopingOnFirstRun) {
    QAduioPlayerManager::SetMusicEffectVolume(0.5f);
    auto& manager = Manager(music);
    const AudioPack* pack = manager.MusicPack("music_loop");
    ASSERT_NE(pack, nullptr);
    EXPECT_TRUE(pack->source->isPlaying());
    EXPECT_TRUE(pack->source->loop());
    // The saved music volume multiplies the track's own level: 0.23 * 0.5 = 0.115.
    EXPECT_FLOAT_EQ(pack->source->volume(), 0.23f * 0.5f);
    EXPECT_EQ(QAduioPlayerManager::instance(), &manager);
}

TEST_F(AudioPlayers, MusicOffSetsUpWithoutPlayingAndAVolumeChangeFollowsTheSwitch) {
    QAduioPlayerManager::SetIsMusicOn(false);
    auto& manager = Manager(music);
    const AudioPack* pack = manager.MusicPack("music_loop");
    ASSERT_NE(pack, nullptr);
    // The pack exists although music is off; the later steps rely on this, as they start the same
    // source through the pointer held here.
    EXPECT_FALSE(pack->source->isPlaying());

    QAduioPlayerManager::SetIsMusicOn(true);
    QAduioPlayerManager::SetMusicEffectVolume(0.8f);
    EXPECT_TRUE(pack->source->isPlaying());
    EXPECT_FLOAT_EQ(pack->source->volume(), 0.23f * 0.8f);

    QAduioPlayerManager::SetIsMusicOn(false);
    QAduioPlayerManager::SetMusicEffectVolume(0.7f);
    // Switching off pauses the track and does not stop it, a state that isPlaying alone could not
    // tell apart.
    EXPECT_TRUE(pack->source->isPaused());
}

TEST_F(AudioPlayers, SoundVolumeChangeRescalesEveryEffectChannel) {
    auto& manager = Manager();
    manager.PlayAudio(shot, 0.5f, 0.1f);
    QAduioPlayerManager::SetSoundEffectVolume(0.4f);
    // The channel remembers the 0.5 it was asked for and scales that by the new setting: 0.5 * 0.4
    // = 0.2.
    EXPECT_FLOAT_EQ(manager.SoundPack("rifle_shot")->source->volume(), 0.2f);
}

TEST_F(AudioPlayers, QAudioPlayerPlaysOnEnableOnlyWhenAsked) {
    auto& manager = Manager();
    for (bool playOnAwake : {false, true}) {
        auto& object = fx.scene().CreateObject("Speaker");
        // The object is inactive while the component is added and filled in; otherwise enabling
        // would happen before playOnAwake and clip are set.
        object.SetActive(false);
        auto& player = object.AddComponent<QAudioPlayer>();
        player.playOnAwake = playOnAwake;
        // Each setting gets its own clip, so the pack that exists afterwards tells which speaker
        // played.
        player.clip = engine::AudioClips::Get(playOnAwake ? "coin" : "hit");
        object.SetActive(true);
    }
    EXPECT_NE(manager.SoundPack("coin"), nullptr);
    EXPECT_EQ(manager.SoundPack("hit"), nullptr);
}

TEST_F(AudioPlayers, ChangeMuteTwiceLeavesTheSharedSourceUnmuted) {
    auto& player = fx.scene().CreateObject("Shared").AddComponent<AudioPlayer>();
    EXPECT_EQ(AudioPlayer::Instance(), &player);
    player.ChangeMute();
    EXPECT_TRUE(player.audioSource->mute());
    // The fallback of -1 tells a missing key apart from a stored 0, which matters for the unmuted
    // check below.
    EXPECT_EQ(engine::Prefs::Store().GetInt("AudioPlayer", -1), 1);
    player.ChangeMute();
    EXPECT_FALSE(player.audioSource->mute());
    EXPECT_EQ(engine::Prefs::Store().GetInt("AudioPlayer", -1), 0);

    engine::Destroy(player.gameObject());
    fx.Frames(1);
    // Instance() must go back to null once the player is destroyed, or later callers would reach a
    // dead component.
    EXPECT_EQ(AudioPlayer::Instance(), nullptr);
}

TEST_F(AudioPlayers, AMutedAnimatorNeverReachesTheSharedSource) {
    // No AudioPlayer in the scene: an unmuted animator reports the missing player, a muted one stays quiet.
    auto& animated = fx.scene().CreateObject("Animated").AddComponent<AnimatorAudioPlayer>();
    {
        // This capture ends with its block, so the second one starts empty and its match can only
        // come from the unmuted call.
        engine::Log::Capture log;
        animated.mute = true;
        animated.PlayAudio("bite");
        EXPECT_FALSE(log.Contains("no AudioPlayer"));
    }
    engine::Log::Capture log;
    animated.mute = false;
    animated.PlayAudio("bite");
    EXPECT_TRUE(log.Contains("no AudioPlayer"));
}

TEST_F(AudioPlayers, AnimationEventsReachTheSharedSource) {
    auto& player = fx.scene().CreateObject("Shared").AddComponent<AudioPlayer>();
    player.audioSource->SetClip(music);
    player.audioSource->Play();
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Swing";
    clip->length = 0.2f;
    // Normalized 0.5 of a 0.2 s clip puts the event at 0.1 s. The first frame reaches 0.05 s and
    // must leave the music playing; two more reach 0.15 s and have passed the event.
    clip->AddEvent({.normalizedTime = 0.5f, .name = "StopAudio"});
    auto& animated = fx.scene().CreateObject("Animated");
    auto& animation = animated.AddComponent<engine::Animation>();
    animation.AddClip(clip);
    animated.AddComponent<AnimatorAudioPlayer>();
    animation.Play("Swing");
    fx.Frames(1, 0.05f);
    EXPECT_TRUE(player.audioSource->isPlaying());
    fx.Frames(2, 0.05f);
    EXPECT_FALSE(player.audioSource->isPlaying());
}

}  // namespace
