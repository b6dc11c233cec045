#pragma once
// The scene's one shared sound source for animation sounds, with the player's saved mute switch.
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"

class AudioPlayer : public engine::Component {
  public:
    static constexpr const char* kMuteKey = "AudioPlayer";

    /// The shared source (authored); when empty at creation one is added to this object.
    engine::Ref<engine::AudioSource> audioSource;

    /// The live player, set when it is created and cleared when it is destroyed; nullptr when none.
    static AudioPlayer* Instance();
    static bool SettingMute();
    static void SetSettingMute(bool mute);

    /// One-shot on the shared source. Needs an AudioPlayer in the scene (an error is logged otherwise).
    static void Play(const engine::AudioClipPtr& clip);
    static void Stop();
    /// Flips and stores the mute switch, then applies it to the source.
    void ChangeMute();

  protected:
    void Awake() override;
    void OnDestroy() override;
};
