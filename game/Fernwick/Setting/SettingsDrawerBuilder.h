#pragma once
// Scene wiring for the settings area: a gear button with its drawer (vibration and sound switches) and
// a mute button, under a canvas object.
#include <string>

#include "engine/core/Core.h"

namespace Fernwick {
class Setting;

/// Sprite names and timing of the drawer (authored in audio.json, "settingsDrawer").
struct SettingsDrawerArt {
    std::string gear = "gear";
    std::string vibrateOn = "vibrate_on", vibrateOff = "vibrate_off";
    std::string soundOn = "sound_on", soundOff = "sound_off";
    std::string mute = "mute", unMute = "unmute";
    float slideSeconds = 0.25f;
};

/// Builds the gear button, the drawer (closed) and the mute button under `canvas`; returns the Setting.
/// The mute button needs an AudioPlayer in the scene (BuildAudioManagers adds one).
Setting& BuildSettingsDrawer(engine::Scene& scene, engine::Transform& canvas, const SettingsDrawerArt& art);
}  // namespace Fernwick
