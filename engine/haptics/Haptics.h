#pragma once
// Short vibration pulses. On a desktop they rumble the first game controller, when one is attached;
// otherwise (phones' own vibrators come later, headless runs) a pulse is only counted and announced.
// The game's vibration setting switches every pulse off.
#include <cstdint>

#include "engine/core/Event.h"

namespace engine {

enum class HapticStrength { Light, Medium, Heavy };

class Haptics {
  public:
    static void Light() { Pulse(HapticStrength::Light); }
    static void Medium() { Pulse(HapticStrength::Medium); }
    static void Heavy() { Pulse(HapticStrength::Heavy); }
    /// Rumbles the controller (if any) unless pulses are switched off.
    static void Pulse(HapticStrength strength);

    static void SetEnabled(bool enabled);
    static bool enabled();

    /// Looks for game controllers from now on (needs SDL's game-controller subsystem, which this starts).
    /// Without it pulses never touch SDL. Safe to call twice.
    static void Open();
    static void Close();
    /// True while a controller that can rumble is attached.
    static bool HasRumble();

    /// Every pulse that was not switched off, as it happens (tests and on-screen debugging listen).
    static Event<HapticStrength>& pulsed();
    static uint64_t PulseCount(HapticStrength strength);
    static void ResetCounts();
};

}  // namespace engine
