#pragma once
// Authored sound events played through the AudioManager: one clip, a random clip, clips in turn, or a
// looping clip, each at a random volume within its range. Events are data assets living for the process.
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "game/Fernwick/Audio/ClipType.h"

namespace Fernwick {
class HyperAudioEvent {
  public:
    virtual ~HyperAudioEvent() = default;

    std::string name;
    ClipType clipType = ClipType::sfx;
    /// Minimum and maximum volume.
    engine::Vec2 volumeRange{1.0f, 1.0f};
    /// The source of the last play (empty when nothing played or it is gone).
    engine::Ref<engine::AudioSource> cachedSource;

    /// A fresh uniformly random volume within volumeRange.
    float volume() const;
    virtual bool loop() const { return false; }
    virtual engine::AudioClipPtr GetClip() = 0;
    /// Plays the next clip of this event; does nothing without an AudioManager.
    void PlayClip();
};

class HyperAudioEvent_Simple : public HyperAudioEvent {
  public:
    engine::AudioClipPtr clip;
    engine::AudioClipPtr GetClip() override { return clip; }
};

class HyperAudioEvent_Random : public HyperAudioEvent {
  public:
    std::vector<engine::AudioClipPtr> clips;
    engine::AudioClipPtr GetClip() override;
};

class HyperAudioEvent_Sequenced : public HyperAudioEvent {
  public:
    std::vector<engine::AudioClipPtr> clips;
    int CurrentIndex = 0;
    /// The clip at CurrentIndex; the index then moves on, wrapping after the last.
    engine::AudioClipPtr GetClip() override;
};

class HyperAudioEvent_loop : public HyperAudioEvent {
  public:
    engine::AudioClipPtr clip;
    bool loop() const override { return true; }
    engine::AudioClipPtr GetClip() override { return clip; }
    /// Stops the last play if its source still plays this clip.
    void StopAudio();
    void SetVolume(float volume);

  private:
    engine::AudioSource* LiveSource() const;
};
}  // namespace Fernwick
