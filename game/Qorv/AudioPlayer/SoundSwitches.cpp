#include "game/Qorv/AudioPlayer/SoundSwitches.h"

#include "engine/audio/AudioDevice.h"
#include "engine/store/Prefs.h"
#include "game/Fernwick/GameResources/BoolPrefs.h"
#include "game/Fernwick/Setting/Setting.h"
#include "game/Qorv/AudioPlayer/AudioPlayer.h"
#include "game/Qorv/AudioPlayer/QAduioPlayerManager.h"

namespace {
// The one switch a player sees on every screen; read from the store so that it holds before any drawer
// exists and in scenes without one.
bool MasterSoundOn() {
    return Fernwick::BoolPrefs::GetBool(Fernwick::Setting::soundKey, true) && !AudioPlayer::SettingMute();
}
}  // namespace

bool SoundSwitches::EffectsAudible() {
    return MasterSoundOn() && QAduioPlayerManager::IsSoundOn();
}

bool SoundSwitches::MusicAudible() {
    return MasterSoundOn() && QAduioPlayerManager::IsMusicOn();
}

float SoundSwitches::SavedVolume(engine::AudioBus bus) {
    // The toolkit's sound events also play where no save is open (tools, tests): at full volume there.
    if (!engine::Prefs::HasStore()) return 1.0f;
    return bus == engine::AudioBus::Music ? QAduioPlayerManager::MusicEffectVolume()
                                          : QAduioPlayerManager::SoundEffectVolume();
}

void SoundSwitches::Apply() {
    engine::AudioDevice::SetBusVolume(engine::AudioBus::Effects, EffectsAudible() ? 1.0f : 0.0f);
    engine::AudioDevice::SetBusVolume(engine::AudioBus::Music, MusicAudible() ? 1.0f : 0.0f);
}
