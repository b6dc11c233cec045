/*
 * Keeps one object's play state and mirrors it into the shared mixer, so the state moves on even
 * when there is no mixer. Setters store a value and hand it over at once, while starting or
 * seeking replaces the main voice at the stored time. Each frame adds unscaled time to that
 * position and, for spatial sources, sends gain and pan again. The main voice is known by its id;
 * one-shots are reached only through the owner key that all voices of the source share.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

uint64_t AudioSource::OwnerKey() const {
    return AudioOwnerKey(*this);
}

void AudioSource::SetClip(AudioClipPtr clip) {
    if (clip == _clip) return;
    if (_playing) {
        if (AudioMixer* m = AudioDevice::Mixer()) m->Stop(_voice);
        _voice = 0;
        _playing = false;
        _paused = false;
        _time = 0.0;
    }
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    PushGain();
}

void AudioSource::SetPitch(float pitch) {
    // At pitch 0 Advance adds nothing, so the clip's time stands still; a negative pitch counts as
    // 0.
    _pitch = std::max(0.0f, pitch);
    if (AudioMixer* m = AudioDevice::Mixer()) m->SetOwnerPitch(OwnerKey(), _pitch);
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    if (AudioMixer* m = AudioDevice::Mixer(); m && _voice) m->SetLooping(_voice, loop);
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    PushGain();
}

void AudioSource::ComputeGain(float& gain, float& pan) const {
    gain = _mute ? 0.0f : _volume;
    pan = 0.0f;
    if (spatialBlend <= 0.0f) return;
    const AudioListener* listener = AudioListener::Current();
    if (!listener) return;
    const Vec3 offset = transform().position() - listener->transform().position();
    const float distance = glm::length(offset);
    // The floor avoids a division by zero when both distances are equal; the fade then becomes a
    // step at minDistance.
    const float span = std::max(maxDistance - minDistance, 1e-3f);
    const float attenuation = 1.0f - std::clamp((distance - minDistance) / span, 0.0f, 1.0f);
    const float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    // Blend moves the factor from 1 toward the attenuation. With distances 1 and 50, a source 25.5
    // away has attenuation 0.5; at blend 0.5 the factor is 0.75, so volume 0.8 gives 0.6.
    gain *= 1.0f + (attenuation - 1.0f) * blend;
    // A source on top of the listener has no direction to divide out, so it stays centred.
    if (distance > 1e-4f) pan = glm::dot(offset / distance, listener->transform().right()) * blend;
}

void AudioSource::PushGain() {
    AudioMixer* m = AudioDevice::Mixer();
    if (!m) return;
    float gain = 0.0f, pan = 0.0f;
    ComputeGain(gain, pan);
    // Skips the mixer while nothing changed. OnEnable sets the stored gain to -1, which no
    // computed gain can equal, so the next push goes through.
    if (gain == _pushedGain && pan == _pushedPan) return;
    _pushedGain = gain;
    _pushedPan = pan;
    m->SetOwnerGain(OwnerKey(), gain, pan);
}

void AudioSource::StartMainVoice() {
    AudioMixer* m = AudioDevice::Mixer();
    if (!m) return;
    if (_voice) m->Stop(_voice);
    float gain = 0.0f, pan = 0.0f;
    ComputeGain(gain, pan);
    _voice = m->Start({.clip = _clip,
                       .owner = OwnerKey(),
                       .gain = gain,
                       .pitch = _pitch,
                       .pan = pan,
                       .loop = _loop,
                       .oneShot = false,
                       .startSeconds = _time,
                       .bus = AudioDevice::BusOf(OwnerKey())});
}

void AudioSource::Play() {
    if (!_clip) {
        Log::Warn("AudioSource on {}: Play with no clip", gameObject().name());
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warn("AudioSource on {}: cannot play while disabled or inactive", gameObject().name());
        return;
    }
    _playing = true;
    _paused = false;
    _time = 0.0;
    // Works on the whole owner, so one-shots held by an earlier Pause resume too.
    if (AudioMixer* m = AudioDevice::Mixer()) m->SetPaused(OwnerKey(), false);
    StartMainVoice();
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!clip) {
        Log::Warn("AudioSource on {}: PlayOneShot with no clip", gameObject().name());
        return;
    }
    if (!isActiveAndEnabled()) return;
    AudioMixer* m = AudioDevice::Mixer();
    if (!m) return;
    float gain = 0.0f, pan = 0.0f;
    ComputeGain(gain, pan);
    // The fields left out keep their defaults: no loop, start at 0, and oneShot true, which lets
    // the mixer steal this voice before the main one.
    m->Start({.clip = clip,
              .owner = OwnerKey(),
              .gain = gain,
              .scale = std::max(0.0f, volumeScale),
              .pitch = _pitch,
              .pan = pan,
              .bus = AudioDevice::BusOf(OwnerKey())});
}

void AudioSource::Pause() {
    if (!_playing) return;
    _paused = true;
    if (AudioMixer* m = AudioDevice::Mixer()) m->SetPaused(OwnerKey(), true);
}

void AudioSource::UnPause() {
    if (!_paused) return;
    _paused = false;
    if (AudioMixer* m = AudioDevice::Mixer()) m->SetPaused(OwnerKey(), false);
}

void AudioSource::Stop() {
    _playing = false;
    _paused = false;
    _time = 0.0;
    _voice = 0;
    if (AudioMixer* m = AudioDevice::Mixer()) m->StopOwner(OwnerKey());
}

void AudioSource::SetTime(float seconds) {
    const double length = _clip ? _clip->length() : 0.0;
    _time = std::clamp(static_cast<double>(seconds), 0.0, length);
    if (_playing) StartMainVoice();
}

void AudioSource::Advance(float seconds) {
    if (!_playing || _paused || !_clip) return;
    const double length = _clip->length();
    _time += static_cast<double>(seconds) * _pitch;
    if (_time < length) return;
    if (_loop && length > 0.0) {
        // Keeps the overshoot: in a 2 s clip, 1.9 s plus 0.2 s at pitch 1.5 is 2.2 s and wraps to
        // 0.2 s. A zero-length clip takes the other branch, as fmod by zero gives no number.
        _time = std::fmod(_time, length);
    } else {
        _playing = false;
        _time = 0.0;
        _voice = 0;
    }
}

void AudioSource::OnEnable() {
    _pushedGain = -1.0f;
    if (playOnAwake && _clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
    AudioDevice::ForgetBus(OwnerKey());
}

void AudioSource::Update() {
    Advance(Time::unscaledDeltaTime());
    if (spatialBlend > 0.0f) PushGain();
}

}  // namespace engine
