#pragma once
// What a replay compares every second of game time: the car, the zombies and the currencies. The
// readable parts (where the car is, its health, how many zombies, the purse) say what drifted; the
// zombie hash covers every zombie's position and health, so one stray bite shows.
#include <array>
#include <cstdint>
#include <string>

namespace hordeway {

class GameData;

struct StateDigest {
    std::string scene;
    double time = 0.0;  // game seconds
    bool hasCar = false;
    std::array<float, 3> carPosition{};
    float carHealth = 0.0f;
    /// Zombies that can be chosen as targets.
    int zombies = 0;
    /// Over every listed zombie, in registration order: alive, active, position and health, bit for bit.
    uint64_t zombieHash = 0;
    float coins = 0.0f;
    float stars = 0.0f;
    /// Chapter progress.
    int cash = 0;

    /// Bit for bit (a NaN equals the same NaN).
    bool operator==(const StateDigest& other) const;
};

/// The live game's digest, read between frames.
StateDigest TakeStateDigest(const GameData& data);
/// What differs, recorded first and now second: "car health 812.5 recorded, 790 now; zombies 41 ...".
std::string DescribeDifference(const StateDigest& recorded, const StateDigest& now);

}  // namespace hordeway
