#pragma once
// What the player's saved sound settings let through, applied to the mixer's buses so that they reach
// every voice (weapon shots, hits, animation sounds, music) whichever player started it. The settings
// drawer's sound switch and the mute button silence everything; the effects and music switches each
// their own bus. Volumes stay with the players, which scale their sources by the saved volume.
#include "engine/audio/AudioMixer.h"

class SoundSwitches {
  public:
    /// Whether sound effects are heard: the drawer's sound switch, the effects switch and no mute.
    static bool EffectsAudible();
    /// Whether music is heard: the drawer's sound switch, the music switch and no mute.
    static bool MusicAudible();
    /// The saved volume of what plays on `bus` (sound-effect or music volume).
    static float SavedVolume(engine::AudioBus bus);
    /// Sets the buses from the saved switches. Call whenever one of them changes, and at start-up.
    static void Apply();
};
