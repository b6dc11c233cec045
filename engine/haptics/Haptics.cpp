/*
 * Turns a pulse request into a count, an event and, where a pad is at hand, a rumble. All state
 * sits in one function-local static that the methods share. Pulse() stops at once when switched
 * off; otherwise it counts and announces before it asks Controller() for a pad. Open() must have
 * succeeded for Controller() to return one, and Close() ends that until the next Open().
 */
#include "engine/haptics/Haptics.h"

#include <array>

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Strengths of the low- and high-frequency motors, from 0 to 0xFFFF; the light pulse's 0x2000
// drives the low motor at about an eighth.
struct Rumble {
    uint16_t low;
    uint16_t high;
    uint32_t milliseconds;
};
// Light taps are short and high; heavy thumps long and low.
constexpr std::array<Rumble, 3> kRumbles{{{0x2000, 0x6000, 20}, {0x6000, 0x8000, 40}, {0xC000, 0xA000, 80}}};

struct HapticsState {
    bool enabled = true;
    bool open = false;
    SDL_GameController* controller = nullptr;
    std::array<uint64_t, 3> counts{};
    Event<HapticStrength> pulsed;
};

HapticsState& State() {
    static HapticsState state;
    return state;
}

// Keeps the same pad while it stays attached. Once it is gone its handle is closed and the first
// pad that opens takes over; with none, the next call searches again.
SDL_GameController* Controller() {
    HapticsState& s = State();
    if (!s.open) return nullptr;
    if (s.controller && SDL_GameControllerGetAttached(s.controller)) return s.controller;
    if (s.controller) {
        SDL_GameControllerClose(s.controller);
        s.controller = nullptr;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        s.controller = SDL_GameControllerOpen(i);
        if (s.controller) {
            Log::Info("Haptics: rumbling '{}'", SDL_GameControllerName(s.controller)
                                                    ? SDL_GameControllerName(s.controller)
                                                    : "controller");
            break;
        }
    }
    return s.controller;
}

}  // namespace

void Haptics::Pulse(HapticStrength strength) {
    HapticsState& s = State();
    if (!s.enabled) return;
    // The enum's order picks the entry in both counts and kRumbles, so the three must stay
    // aligned.
    const auto index = static_cast<size_t>(strength);
    ++s.counts[index];
    s.pulsed.Invoke(strength);
    if (SDL_GameController* c = Controller()) {
        const Rumble& r = kRumbles[index];
        SDL_GameControllerRumble(c, r.low, r.high, r.milliseconds);
    }
}

void Haptics::SetEnabled(bool enabled) {
    State().enabled = enabled;
}
bool Haptics::enabled() {
    return State().enabled;
}

void Haptics::Open() {
    HapticsState& s = State();
    if (s.open) return;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warn("Haptics: no game-controller support ({}); pulses are counted only", SDL_GetError());
        return;
    }
    s.open = true;
}

void Haptics::Close() {
    HapticsState& s = State();
    if (!s.open) return;
    // The pad is closed while its subsystem still runs.
    if (s.controller) SDL_GameControllerClose(s.controller);
    s.controller = nullptr;
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    s.open = false;
}

bool Haptics::HasRumble() {
    SDL_GameController* c = Controller();
    return c && SDL_GameControllerHasRumble(c);
}

Event<HapticStrength>& Haptics::pulsed() {
    return State().pulsed;
}

uint64_t Haptics::PulseCount(HapticStrength strength) {
    return State().counts[static_cast<size_t>(strength)];
}

void Haptics::ResetCounts() {
    State().counts = {};
}

}  // namespace engine
