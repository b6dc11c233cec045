#pragma once
// Plays clips from an object. One main clip (Play/Pause/Stop, isPlaying, time) plus any number of
// fire-and-forget one-shots. Sound runs on real time: a frozen time scale does not pause it. Without an
// audio output every call still updates the state, so game logic behaves the same headless.
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
  public:
    /// Starts the main clip each time the source is enabled (also when first created active).
    bool playOnAwake = false;
    /// 0: heard the same everywhere; 1: fades with the distance to the listener and pans to its side.
    float spatialBlend = 0.0f;
    /// Full volume up to minDistance, silent from maxDistance, linear between.
    float minDistance = 1.0f;
    float maxDistance = 50.0f;

    const AudioClipPtr& clip() const { return _clip; }
    /// A different clip stops the main clip (one-shots play on).
    void SetClip(AudioClipPtr clip);
    float volume() const { return _volume; }
    void SetVolume(float volume);
    float pitch() const { return _pitch; }
    void SetPitch(float pitch);
    bool loop() const { return _loop; }
    void SetLoop(bool loop);
    bool mute() const { return _mute; }
    /// Muted sources keep playing (time advances) without being heard.
    void SetMute(bool mute);

    /// (Re)starts the main clip from the start. Logs a warning without a clip or on a disabled source.
    void Play();
    /// Plays `clip` once at volume × volumeScale, alongside everything else on this source.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
    /// Holds the main clip and the one-shots where they are; UnPause resumes them.
    void Pause();
    void UnPause();
    /// Ends the main clip and every one-shot; time returns to 0.
    void Stop();

    /// True while the main clip plays and is not paused.
    bool isPlaying() const { return _playing && !_paused; }
    bool isPaused() const { return _playing && _paused; }
    /// Seconds into the main clip.
    float time() const { return static_cast<float>(_time); }
    /// Moves the main clip's play position (restarting its voice there when it plays).
    void SetTime(float seconds);

    /// Advances the main clip by `seconds` of real time. Update calls it every frame.
    void Advance(float seconds);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

  private:
    uint64_t OwnerKey() const;
    void StartMainVoice();
    /// Volume after mute and distance, with the pan toward the listener's side.
    void ComputeGain(float& gain, float& pan) const;
    void PushGain();

    AudioClipPtr _clip;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _loop = false;
    bool _mute = false;
    bool _playing = false;
    bool _paused = false;
    double _time = 0.0;
    uint64_t _voice = 0;
    float _pushedGain = -1.0f;
    float _pushedPan = 0.0f;
};

}  // namespace engine
