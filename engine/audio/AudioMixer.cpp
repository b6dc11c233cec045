/*
 * Sums a list of playing voices into an output buffer. Start adds a voice within the budgets, the
 * setters change voices picked by id or owner, and Mix resamples and advances them, removes those
 * that have ended, then applies crowd gain, master volume and limiter. One mutex guards voices and
 * volumes, so a change made during Mix waits and is heard from the next buffer. New voices are
 * appended, which keeps the list ordered from oldest to newest.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

namespace {

// Below the knee the limiter leaves samples alone; above it, it bends them toward (never onto) full scale.
constexpr float kLimiterKnee = 0.8f;
// For loud input tanh rounds to exactly 1 in float; this cap still keeps the result below full
// scale.
constexpr float kLimiterCeiling = 0.999f;

float SoftLimit(float x) {
    const float magnitude = std::fabs(x);
    if (magnitude <= kLimiterKnee) return x;
    const float room = 1.0f - kLimiterKnee;
    // The curve leaves the knee with slope 1, so there is no audible corner. An input of 1.0
    // becomes 0.8 + 0.2 * tanh(1), about 0.952.
    const float bent =
        std::min(kLimiterCeiling, kLimiterKnee + room * std::tanh((magnitude - kLimiterKnee) / room));
    return std::copysign(bent, x);
}

}  // namespace

AudioMixer::AudioMixer(AudioMixerSettings settings) : _settings(settings) {
    assert(_settings.outputChannels >= 1 && _settings.outputChannels <= 2 &&
           "AudioMixerSettings: outputChannels must be 1 (mono) or 2 (stereo)");
    assert(_settings.maxVoices > 0 && _settings.maxVoicesPerClip > 0 &&
           "AudioMixerSettings: voice budgets must be positive");
}

// Frees one place and returns true, or returns false when only looping voices match. A null
// sameClip accepts any clip. The caller must already hold _mutex.
bool AudioMixer::Steal(const AudioClip* sameClip) {
    // Oldest one-shot first, then any oldest voice that ends on its own; looping voices (music) stay.
    for (bool oneShotsOnly : {true, false}) {
        for (auto it = _voices.begin(); it != _voices.end(); ++it) {
            if (it->loop) continue;
            if (oneShotsOnly && !it->oneShot) continue;
            if (sameClip && it->clip.get() != sameClip) continue;
            _voices.erase(it);
            return true;
        }
    }
    return false;
}

uint64_t AudioMixer::Start(const VoiceStart& start) {
    // 0 means that no voice was started. Refusing empty clips also keeps sampleCount() - 1 below
    // from wrapping around.
    if (!start.clip || start.clip->sampleCount() == 0) return 0;
    std::lock_guard lock(_mutex);
    const auto sameClip =
        std::count_if(_voices.begin(), _voices.end(), [&](const Voice& v) { return v.clip == start.clip; });
    // The clip's own budget comes first: with a limit of 4, a fifth start replaces an older voice
    // of that clip. That also frees a place in the total, so the next check then steals nothing
    // more.
    if (sameClip >= _settings.maxVoicesPerClip && !Steal(start.clip.get())) return 0;
    if (static_cast<int>(_voices.size()) >= _settings.maxVoices && !Steal(nullptr)) return 0;
    Voice v;
    v.id = ++_nextId;
    v.owner = start.owner;
    v.clip = start.clip;
    // Position counts clip samples, not output frames: 0.5 s into a 44100 Hz clip is 22050. A
    // start beyond the end lands on the last sample.
    v.position = std::clamp(start.startSeconds * start.clip->frequency(), 0.0,
                            static_cast<double>(start.clip->sampleCount() - 1));
    v.gain = start.gain;
    v.scale = start.scale;
    v.pitch = start.pitch;
    v.pan = std::clamp(start.pan, -1.0f, 1.0f);
    v.loop = start.loop;
    v.oneShot = start.oneShot;
    v.bus = start.bus;
    _voices.push_back(std::move(v));
    return _nextId;
}

void AudioMixer::Stop(uint64_t voice) {
    std::lock_guard lock(_mutex);
    std::erase_if(_voices, [&](const Voice& v) { return v.id == voice; });
}

void AudioMixer::StopOwner(uint64_t owner) {
    std::lock_guard lock(_mutex);
    std::erase_if(_voices, [&](const Voice& v) { return v.owner == owner; });
}

// Reaches only voices already in the list; a paused voice keeps its position and still counts
// toward the budgets.
void AudioMixer::SetPaused(uint64_t owner, bool paused) {
    std::lock_guard lock(_mutex);
    for (Voice& v : _voices)
        if (v.owner == owner) v.paused = paused;
}

void AudioMixer::SetOwnerGain(uint64_t owner, float gain, float pan) {
    std::lock_guard lock(_mutex);
    for (Voice& v : _voices) {
        if (v.owner != owner) continue;
        v.gain = gain;
        v.pan = std::clamp(pan, -1.0f, 1.0f);
    }
}

void AudioMixer::SetOwnerPitch(uint64_t owner, float pitch) {
    std::lock_guard lock(_mutex);
    for (Voice& v : _voices)
        if (v.owner == owner) v.pitch = pitch;
}

// Clearing the flag does not cut the voice off; it plays to the clip's end and Mix then removes
// it.
void AudioMixer::SetLooping(uint64_t voice, bool loop) {
    std::lock_guard lock(_mutex);
    for (Voice& v : _voices)
        if (v.id == voice) v.loop = loop;
}

bool AudioMixer::IsPlaying(uint64_t voice) const {
    std::lock_guard lock(_mutex);
    return std::any_of(_voices.begin(), _voices.end(), [&](const Voice& v) { return v.id == voice; });
}

size_t AudioMixer::VoiceCount() const {
    std::lock_guard lock(_mutex);
    return _voices.size();
}

size_t AudioMixer::VoiceCount(uint64_t owner) const {
    std::lock_guard lock(_mutex);
    return static_cast<size_t>(
        std::count_if(_voices.begin(), _voices.end(), [&](const Voice& v) { return v.owner == owner; }));
}

void AudioMixer::StopAll() {
    std::lock_guard lock(_mutex);
    _voices.clear();
}

void AudioMixer::SetMasterVolume(float volume) {
    std::lock_guard lock(_mutex);
    _master = std::clamp(volume, 0.0f, 1.0f);
}

float AudioMixer::masterVolume() const {
    std::lock_guard lock(_mutex);
    return _master;
}

void AudioMixer::SetBusVolume(AudioBus bus, float volume) {
    std::lock_guard lock(_mutex);
    _busVolume[static_cast<size_t>(bus)] = std::clamp(volume, 0.0f, 1.0f);
}

float AudioMixer::busVolume(AudioBus bus) const {
    std::lock_guard lock(_mutex);
    return _busVolume[static_cast<size_t>(bus)];
}

void AudioMixer::Mix(float* out, size_t frames) {
    const size_t channels = static_cast<size_t>(_settings.outputChannels);
    std::fill(out, out + frames * channels, 0.0f);
    std::lock_guard lock(_mutex);

    size_t sounding = 0;
    for (const Voice& v : _voices) sounding += v.paused ? 0 : 1;
    // Up to unityVoices the gain stays at 1. With unityVoices at 4 and 16 voices sounding, crowd
    // is 4 and the gain 0.5.
    const float crowd = std::max(1.0f, static_cast<float>(sounding) / _settings.unityVoices);
    const float targetBus = 1.0f / std::sqrt(crowd);

    for (Voice& v : _voices) {
        if (v.paused) continue;
        const std::vector<float>& samples = v.clip->samples();
        const double count = static_cast<double>(samples.size());
        // Clip samples per output frame: a 22050 Hz clip on a 44100 Hz output at pitch 1 moves by
        // 0.5. A negative pitch counts as 0 and holds the voice in place.
        const double step =
            static_cast<double>(v.clip->frequency()) / _settings.outputRate * std::max(0.0f, v.pitch);
        const float gain = v.gain * v.scale * _busVolume[static_cast<size_t>(v.bus)];
        // Panning only lowers the far side: pan 0.5 gives left half gain and leaves right at full,
        // and the centre keeps both full.
        const float left = gain * std::min(1.0f, 1.0f - v.pan);
        const float right = gain * std::min(1.0f, 1.0f + v.pan);
        for (size_t f = 0; f < frames; ++f) {
            // Checked before each read so the index stays in range. Wrapping with fmod keeps the
            // fraction past the end, so a loop does not drift.
            if (v.position >= count) {
                if (!v.loop) break;
                v.position = std::fmod(v.position, count);
            }
            const size_t i = static_cast<size_t>(v.position);
            // The last sample blends into the first when looping; otherwise it is its own
            // neighbour, which avoids reading past the end.
            const size_t next = i + 1 < samples.size() ? i + 1 : (v.loop ? 0 : i);
            // Position 10.25 mixes 75% of sample 10 with 25% of sample 11.
            const float frac = static_cast<float>(v.position - static_cast<double>(i));
            const float s = samples[i] + (samples[next] - samples[i]) * frac;
            if (channels == 2) {
                out[f * 2] += s * left;
                out[f * 2 + 1] += s * right;
            } else {
                out[f] += s * gain;
            }
            v.position += step;
        }
    }
    std::erase_if(_voices, [](const Voice& v) {
        return !v.loop && v.position >= static_cast<double>(v.clip->sampleCount());
    });

    // The bus gain glides over the buffer, so a burst of new voices ducks the mix without a click.
    const float startBus = _busGain;
    // Using f + 1 makes the last frame land exactly on targetBus, where the next buffer's glide
    // begins.
    for (size_t f = 0; f < frames; ++f) {
        const float bus =
            startBus + (targetBus - startBus) * (static_cast<float>(f + 1) / static_cast<float>(frames));
        for (size_t c = 0; c < channels; ++c)
            out[f * channels + c] = SoftLimit(out[f * channels + c] * bus * _master);
    }
    // With zero frames no glide took place, so the old gain must stay.
    if (frames > 0) _busGain = targetBus;
}

}  // namespace engine
