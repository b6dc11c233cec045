#pragma once
// The scene's sound-effect and music player: one channel per clip name, each rate-limited, with the
// player's saved on/off switches and volumes. One per scene; its channels go with the scene.
#include <string>
#include <unordered_map>

#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"

/// One playing channel per clip name.
struct AudioPack {
    engine::Ref<engine::AudioSource> source;
    /// Minimum seconds between two plays of the clip.
    float playRate = 0.1f;
    /// Game time of the last play.
    float lastPlay = 0.0f;
    /// The volume the caller asked for, before the saved volume scales it.
    float baseVolume = 1.0f;
};

class QAduioPlayerManager : public engine::Component {
  public:
    static constexpr const char* kSoundKey = "IsSoundPrefKey";
    static constexpr const char* kMusicKey = "IsMusicPrefKey";
    static constexpr const char* kSoundVolumeKey = "SoundEffectVolumePrefKey";
    static constexpr const char* kMusicVolumeKey = "MusicVolumePrefKey";

    /// Played (looping) when the manager first runs; nullptr plays nothing.
    engine::AudioClipPtr backgroundMusic;
    /// Volume and rate limit of the background music.
    float backgroundMusicVolume = 0.23f;
    float backgroundMusicPlayRate = 0.1f;

    /// The scene's manager: the cached one, else a search of the scene (inactive included); nullptr when
    /// none.
    static QAduioPlayerManager* instance();

    static bool IsSoundOn();
    static void SetIsSoundOn(bool on);
    static bool IsMusicOn();
    static void SetIsMusicOn(bool on);
    static float SoundEffectVolume();
    /// Stores the volume and re-applies it to the channels of the live manager.
    static void SetSoundEffectVolume(float volume);
    static float MusicEffectVolume();
    static void SetMusicEffectVolume(float volume);

    /// One-shot sound effect; ignored while sound is off or within `playRate` seconds of the clip's last
    /// play.
    void PlayAudio(const engine::AudioClipPtr& clip, float volume, float playRate);
    /// Looping music on its own channel; set up but not started while music is off.
    void PlayMusic(const engine::AudioClipPtr& clip, float volume, float playRate);

    /// The channel of `clipName`, or nullptr; valid until the next play of a new clip.
    const AudioPack* SoundPack(const std::string& clipName) const;
    const AudioPack* MusicPack(const std::string& clipName) const;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void ApplyVolumes();
    engine::AudioSource& NewSource();

    std::unordered_map<std::string, AudioPack> _soundEffectPacks;
    std::unordered_map<std::string, AudioPack> _musicPacks;
};
