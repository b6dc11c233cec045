/*
 * Loads, flips and saves the vibration and sound switches and slides their drawer. The states are
 * static, shared by all drawers, while the icons belong to one instance. Each click handler flips
 * the state, saves it, applies it to haptics or sound, then redraws.
 */
#include "game/Fernwick/Setting/Setting.h"

#include "engine/haptics/Haptics.h"
#include "game/Fernwick/GameResources/BoolPrefs.h"
#include "game/Qorv/AudioPlayer/SoundSwitches.h"

namespace Fernwick {

bool Setting::isVibrationOn = true;
bool Setting::isSoundOn = true;

void Setting::LoadSwitches() {
    // A switch that was never saved counts as on.
    isVibrationOn = BoolPrefs::GetBool(vibrationKey, true);
    isSoundOn = BoolPrefs::GetBool(soundKey, true);
    engine::Haptics::SetEnabled(isVibrationOn);
    SoundSwitches::Apply();
}

void Setting::Awake() {
    isOpen = false;
    LoadSwitches();
    RefreshIcons();
}

void Setting::RefreshIcons() {
    if (auto* icon = vibrationIcon.Get()) icon->sprite = isVibrationOn ? vibrateOn : vibrateOff;
    if (auto* icon = soundIcon.Get()) icon->sprite = isSoundOn ? soundOn : soundOff;
}

void Setting::OnGearClick() {
    // The clip follows the state before the click: a closed drawer plays kOpenClip.
    const bool wasOpen = isOpen;
    isOpen = !isOpen;
    if (auto* a = anim.Get()) a->Play(wasOpen ? kCloseClip : kOpenClip);
}

void Setting::OnVibrateClick() {
    isVibrationOn = !isVibrationOn;
    BoolPrefs::SetBool(vibrationKey, isVibrationOn);
    engine::Haptics::SetEnabled(isVibrationOn);
    RefreshIcons();
}

void Setting::OnSoundClick() {
    isSoundOn = !isSoundOn;
    BoolPrefs::SetBool(soundKey, isSoundOn);
    SoundSwitches::Apply();
    RefreshIcons();
}

}  // namespace Fernwick
