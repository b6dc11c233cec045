/*
 * PlayClip is the common path: it draws a volume, asks the subclass for a clip and remembers the
 * source that the AudioManager returns. The looping event later uses that source to stop or adjust
 * its sound.
 */
#include "game/Fernwick/Audio/HyperAudioEvent.h"

#include "engine/core/Random.h"
#include "game/Fernwick/Audio/AudioManager.h"

namespace Fernwick {

float HyperAudioEvent::volume() const {
    // Cosmetic: which volume a sound plays at never changes a run.
    return engine::Random::Cosmetic().Range(volumeRange.x, volumeRange.y);
}

void HyperAudioEvent::PlayClip() {
    const float v = volume();
    // GetClip runs before the manager is looked up, so a sequenced event moves on even when
    // nothing plays.
    cachedSource = AudioManager::PlayClip(GetClip(), clipType, v, loop());
}

engine::AudioClipPtr HyperAudioEvent_Random::GetClip() {
    if (clips.empty()) return nullptr;
    // Relies on Range excluding its upper bound: three clips give 0, 1 or 2.
    return clips[static_cast<size_t>(engine::Random::Cosmetic().Range(0, static_cast<int>(clips.size())))];
}

engine::AudioClipPtr HyperAudioEvent_Sequenced::GetClip() {
    if (clips.empty()) return nullptr;
    // CurrentIndex is public and the list can change, so a stale index restarts at the first clip.
    if (CurrentIndex < 0 || CurrentIndex >= static_cast<int>(clips.size())) CurrentIndex = 0;
    auto clip = clips[static_cast<size_t>(CurrentIndex)];
    CurrentIndex = (CurrentIndex + 1) % static_cast<int>(clips.size());
    return clip;
}

engine::AudioSource* HyperAudioEvent_loop::LiveSource() const {
    auto* source = cachedSource.Get();
    // The pool may have given the source to another sound since, so it must still be playing this
    // clip before it is touched.
    if (!source || !source->isPlaying() || source->clip() != clip) return nullptr;
    return source;
}

void HyperAudioEvent_loop::StopAudio() {
    if (auto* source = LiveSource()) AudioManager::StopSource(clipType, *source);
}

void HyperAudioEvent_loop::SetVolume(float volume) {
    if (auto* source = LiveSource()) source->SetVolume(volume);
}

}  // namespace Fernwick
