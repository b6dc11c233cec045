/*
 * Gives each clip name its own audio source, created on first play and reused after that, with
 * separate maps for effects and music. A play passes the rate limit, then sets the source's volume
 * to the caller's volume times the saved one. Switches and volumes live in the preferences store:
 * changing a switch re-applies the buses through SoundSwitches, while changing a volume rescales
 * the existing channels through ApplyVolumes.
 */
#include "game/Qorv/AudioPlayer/QAduioPlayerManager.h"

#include "engine/audio/AudioDevice.h"
#include "engine/store/Prefs.h"
#include "game/Fernwick/GameResources/BoolPrefs.h"
#include "game/Qorv/AudioPlayer/SoundSwitches.h"

namespace {
engine::Ref<QAduioPlayerManager> g_instance;
}  // namespace

QAduioPlayerManager* QAduioPlayerManager::instance() {
    // The cached reference is refilled by a search when it is empty, so callers can reach the
    // manager before its Start has run.
    if (auto* cached = g_instance.Get()) return cached;
    g_instance = engine::FindFirstObjectByType<QAduioPlayerManager>(true);
    return g_instance.Get();
}

bool QAduioPlayerManager::IsSoundOn() {
    return Fernwick::BoolPrefs::GetBool(kSoundKey, true);
}
void QAduioPlayerManager::SetIsSoundOn(bool on) {
    Fernwick::BoolPrefs::SetBool(kSoundKey, on);
    SoundSwitches::Apply();
}
bool QAduioPlayerManager::IsMusicOn() {
    return Fernwick::BoolPrefs::GetBool(kMusicKey, true);
}
void QAduioPlayerManager::SetIsMusicOn(bool on) {
    Fernwick::BoolPrefs::SetBool(kMusicKey, on);
    SoundSwitches::Apply();
}

float QAduioPlayerManager::SoundEffectVolume() {
    return engine::Prefs::Store().GetFloat(kSoundVolumeKey, 1.0f, 0.0f, 1.0f);
}
float QAduioPlayerManager::MusicEffectVolume() {
    return engine::Prefs::Store().GetFloat(kMusicVolumeKey, 1.0f, 0.0f, 1.0f);
}

void QAduioPlayerManager::SetSoundEffectVolume(float volume) {
    // Stored first, because ApplyVolumes reads the volume back from the store.
    engine::Prefs::Store().SetFloat(kSoundVolumeKey, volume);
    if (auto* manager = instance()) manager->ApplyVolumes();
}

void QAduioPlayerManager::SetMusicEffectVolume(float volume) {
    engine::Prefs::Store().SetFloat(kMusicVolumeKey, volume);
    if (auto* manager = instance()) manager->ApplyVolumes();
}

engine::AudioSource& QAduioPlayerManager::NewSource() {
    return gameObject().AddComponent<engine::AudioSource>();
}

void QAduioPlayerManager::PlayAudio(const engine::AudioClipPtr& clip, float volume, float playRate) {
    // A call ignored while sound is off leaves no trace: no channel is made and lastPlay does not
    // move.
    if (!clip || !IsSoundOn()) return;
    const float now = engine::Time::time();
    auto found = _soundEffectPacks.find(clip->name());
    if (found == _soundEffectPacks.end()) {
        auto& source = NewSource();
        source.SetVolume(SoundEffectVolume() * volume);
        source.PlayOneShot(clip);
        _soundEffectPacks.emplace(clip->name(), AudioPack{source, playRate, now, volume});
        return;
    }
    AudioPack& pack = found->second;
    // With a playRate of 0.1 and a last play at 2.00, a call at 2.05 is dropped and one at 2.25
    // plays. A dropped call leaves lastPlay alone, so a steady stream of calls still gets through
    // at intervals.
    if (now - pack.lastPlay < pack.playRate) return;
    auto* source = pack.source.Get();
    if (!source) return;
    source->SetVolume(SoundEffectVolume() * volume);
    source->PlayOneShot(clip);
    pack.lastPlay = now;
}

void QAduioPlayerManager::PlayMusic(const engine::AudioClipPtr& clip, float volume, float playRate) {
    if (!clip) return;
    const float now = engine::Time::time();
    auto found = _musicPacks.find(clip->name());
    if (found == _musicPacks.end()) {
        auto& source = NewSource();
        // Puts the channel on the bus that SoundSwitches opens or silences for music, apart from
        // the one for effects.
        engine::AudioDevice::AssignBus(source, engine::AudioBus::Music);
        source.SetClip(clip);
        source.SetVolume(MusicEffectVolume() * volume);
        source.SetLoop(true);
        if (IsMusicOn()) source.Play();
        // Recorded even when music is off and nothing was started, so that ApplyVolumes can find
        // the channel and start it later.
        _musicPacks.emplace(clip->name(), AudioPack{source, playRate, now, volume});
        return;
    }
    AudioPack& pack = found->second;
    if (now - pack.lastPlay < pack.playRate) return;
    auto* source = pack.source.Get();
    if (!source) return;
    source->SetVolume(MusicEffectVolume() * volume);
    source->SetClip(clip);
    pack.lastPlay = now;
    if (IsMusicOn()) source->Play();
}

// Rescales from baseVolume rather than from the source's present volume, so repeated changes do
// not compound: a base of 0.23 becomes 0.115 at a saved volume of 0.5 and returns to 0.23 at 1.0.
void QAduioPlayerManager::ApplyVolumes() {
    const float sound = SoundEffectVolume();
    for (auto& [name, pack] : _soundEffectPacks)
        if (auto* source = pack.source.Get()) source->SetVolume(pack.baseVolume * sound);
    const float music = MusicEffectVolume();
    const bool musicOn = IsMusicOn();
    for (auto& [name, pack] : _musicPacks) {
        auto* source = pack.source.Get();
        if (!source) continue;
        source->SetVolume(pack.baseVolume * music);
        if (!musicOn) {
            // Paused rather than stopped, so that the UnPause branch can pick the track up again.
            source->Pause();
        } else if (source->isPaused()) {
            source->UnPause();
        } else if (!source->isPlaying()) {
            // Set up while music was off: it has never started.
            source->Play();
        }
    }
}

const AudioPack* QAduioPlayerManager::SoundPack(const std::string& clipName) const {
    auto found = _soundEffectPacks.find(clipName);
    return found == _soundEffectPacks.end() ? nullptr : &found->second;
}

const AudioPack* QAduioPlayerManager::MusicPack(const std::string& clipName) const {
    auto found = _musicPacks.find(clipName);
    return found == _musicPacks.end() ? nullptr : &found->second;
}

void QAduioPlayerManager::Start() {
    g_instance = this;
    // The buses take the saved switches before the background music starts, so a muted game does
    // not let its opening be heard.
    SoundSwitches::Apply();
    PlayMusic(backgroundMusic, backgroundMusicVolume, backgroundMusicPlayRate);
}

void QAduioPlayerManager::OnDestroy() {
    // Another manager may have taken over the reference since, and it must keep it.
    if (g_instance.Get() == this) g_instance = nullptr;
}
