#pragma once
// A weapon's authored sound: one of the game's sound events, held back while the same event played less
// than `minInterval` seconds ago, so a volley or a crowd of blade hits never stacks one sound. Silent
// without an event.
#include "game/Fernwick/Audio/HyperAudioEvent.h"

struct WeaponSound {
    /// A process-lifetime asset (owned by the weapon's look); may be null.
    Fernwick::HyperAudioEvent* event = nullptr;
    float minInterval = 0.05f;

    void Play() const;
};
