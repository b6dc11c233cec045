#pragma once
// Sums playing voices into an interleaved float buffer. The game thread starts and changes voices; the
// audio thread calls Mix. Hundreds of one-shots starting in one frame stay safe: a voice budget (per
// clip and overall) steals the oldest one-shots, the bus gain falls as voices pile up, and a soft limiter
// keeps every output sample strictly inside (-1, 1).
#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

struct AudioMixerSettings {
    int outputRate = 44100;
    int outputChannels = 2;
    /// Voices sounding at once; a further start steals the oldest one-shot.
    int maxVoices = 32;
    /// Voices of one clip sounding at once (a volley of shots does not drown everything else).
    int maxVoicesPerClip = 6;
    /// Up to this many full-scale voices play at unity; beyond it the bus gain falls as 1/sqrt(n).
    float unityVoices = 4.0f;
};

/// The group a voice is mixed in; each has its own volume, so the player's sound and music switches reach
/// every voice, whoever started it.
enum class AudioBus : uint8_t { Effects = 0, Music = 1 };
inline constexpr size_t kAudioBusCount = 2;

/// What a voice needs to start.
struct VoiceStart {
    AudioClipPtr clip{};
    uint64_t owner = 0;  // the source that started it, for per-source changes
    float gain = 1.0f;   // the source's gain; SetOwnerGain replaces it
    float scale = 1.0f;  // this voice's own factor (a one-shot's volume scale); kept
    float pitch = 1.0f;
    float pan = 0.0f;  // -1 left .. 1 right
    bool loop = false;
    bool oneShot = true;  // one-shots are stolen first when the budget runs out
    double startSeconds = 0.0;
    AudioBus bus = AudioBus::Effects;
};

class AudioMixer {
  public:
    explicit AudioMixer(AudioMixerSettings settings = {});

    /// Starts a voice; returns its id, or 0 when it could not start (no clip, budget full of loops).
    uint64_t Start(const VoiceStart& start);
    void Stop(uint64_t voice);
    void StopOwner(uint64_t owner);
    void SetPaused(uint64_t owner, bool paused);
    /// Gain, pan and pitch of every voice of `owner` (its volume, mute or distance changed).
    void SetOwnerGain(uint64_t owner, float gain, float pan = 0.0f);
    void SetOwnerPitch(uint64_t owner, float pitch);
    void SetLooping(uint64_t voice, bool loop);
    bool IsPlaying(uint64_t voice) const;
    size_t VoiceCount() const;
    size_t VoiceCount(uint64_t owner) const;
    void StopAll();

    void SetMasterVolume(float volume);
    float masterVolume() const;
    /// Scales every voice of `bus` (0 silences it; its voices play on unheard).
    void SetBusVolume(AudioBus bus, float volume);
    float busVolume(AudioBus bus) const;

    /// Writes `frames` interleaved frames of `outputChannels` samples (overwriting `out`) and advances.
    void Mix(float* out, size_t frames);

    const AudioMixerSettings& settings() const { return _settings; }

  private:
    struct Voice {
        uint64_t id = 0;
        uint64_t owner = 0;
        AudioClipPtr clip{};
        double position = 0.0;  // in clip samples
        float gain = 1.0f;
        float scale = 1.0f;
        float pitch = 1.0f;
        float pan = 0.0f;
        bool loop = false;
        bool oneShot = true;
        bool paused = false;
        AudioBus bus = AudioBus::Effects;
    };
    void StealFor(const AudioClip& clip);
    bool Steal(const AudioClip* sameClip);

    AudioMixerSettings _settings;
    mutable std::mutex _mutex;
    std::vector<Voice> _voices;  // oldest first
    uint64_t _nextId = 0;
    float _master = 1.0f;
    std::array<float, kAudioBusCount> _busVolume{1.0f, 1.0f};
    float _busGain = 1.0f;  // smoothed toward the target of the voice count
};

}  // namespace engine
