/*
 * Keeps the live AudioPlayer reachable through one static reference and plays one-shots on its
 * source. Awake registers the object, the static Play and Stop go through that reference, and
 * OnDestroy clears it. The saved mute switch acts in two places: on the source's own mute flag and
 * on the bus levels that SoundSwitches sets.
 */
#include "game/Qorv/AudioPlayer/AudioPlayer.h"

#include "game/Fernwick/GameResources/BoolPrefs.h"
#include "game/Qorv/AudioPlayer/QAduioPlayerManager.h"
#include "game/Qorv/AudioPlayer/SoundSwitches.h"

namespace {
engine::Ref<AudioPlayer> g_instance;
}  // namespace

AudioPlayer* AudioPlayer::Instance() {
    return g_instance.Get();
}
bool AudioPlayer::SettingMute() {
    return Fernwick::BoolPrefs::GetBool(kMuteKey, false);
}
void AudioPlayer::SetSettingMute(bool mute) {
    Fernwick::BoolPrefs::SetBool(kMuteKey, mute);
    SoundSwitches::Apply();
}

void AudioPlayer::Awake() {
    if (!audioSource) audioSource = &gameObject().AddComponent<engine::AudioSource>();
    audioSource->SetMute(SettingMute());
    g_instance = this;
}

void AudioPlayer::OnDestroy() {
    // A later Awake may have registered another player, which must stay registered when this one
    // goes.
    if (g_instance.Get() == this) g_instance = nullptr;
}

void AudioPlayer::Play(const engine::AudioClipPtr& clip) {
    auto* player = Instance();
    if (!player || !player->audioSource) {
        engine::Log::Error(
            "AudioPlayer.Play: no AudioPlayer in the scene; add one where animations play sounds");
        return;
    }
    if (clip) player->audioSource->PlayOneShot(clip, QAduioPlayerManager::SoundEffectVolume());
}

void AudioPlayer::Stop() {
    if (auto* player = Instance(); player && player->audioSource) player->audioSource->Stop();
}

void AudioPlayer::ChangeMute() {
    SetSettingMute(!SettingMute());
    if (audioSource) audioSource->SetMute(SettingMute());
}
