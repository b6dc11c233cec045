#pragma once
// Seeded random streams that give the same numbers on every machine and standard library: xoshiro256**
// seeded through splitmix64, with every mapping to ranges written here (no std distributions). A run with the
// same seed, fixed step and input draws the same values in the same order.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class RandomStream {
  public:
    using State = std::array<uint64_t, 4>;

    explicit RandomStream(uint64_t seed);
    /// Restarts the stream as if it had just been built with `seed`.
    void Reseed(uint64_t seed);

    /// The generator's raw state, to resume the exact sequence later with FromState.
    State GetState() const { return _state; }
    /// A stream continuing from `state`; an all-zero state (which would only ever yield zeros) asserts.
    static RandomStream FromState(const State& state);

    uint64_t NextU64();
    uint32_t NextU32() { return static_cast<uint32_t>(NextU64() >> 32); }

    /// A whole number from a to b, both included; when a > b the bounds are swapped.
    int RangeInclusive(int a, int b);
    /// A whole number in [minInclusive, maxExclusive); returns minInclusive when maxExclusive <=
    /// minInclusive.
    int Range(int minInclusive, int maxExclusive);
    /// A float between a and b, either bound reachable; a > b is allowed.
    float Range(float a, float b);
    /// A float in [0, 1], both ends included.
    float Value01();
    /// A uniform point in the unit ball (length <= 1).
    glm::vec3 InsideUnitSphere();
    /// A uniform point in the unit disc (length <= 1).
    glm::vec2 InsideUnitCircle();
    /// A random 32-bit key for ordering elements in a shuffle.
    uint32_t Key() { return NextU32(); }
    /// True with probability p: never for p <= 0, always for p >= 1.
    bool Chance(float p);

  private:
    RandomStream() = default;
    /// Uniform in [0, bound) without modulo bias; bound may be up to 2^32.
    uint64_t Below(uint64_t bound);

    State _state{};
};

/// A random order of 0..count-1: every index gets a fresh Key() and the indices are stable-sorted by key,
/// so equal keys keep their original order. Draws exactly `count` keys.
std::vector<size_t> ShuffledOrderByKeys(size_t count, RandomStream& random);

/// Puts `items` in a random order by giving every element a fresh key and stable-sorting by it.
template <class T>
void ShuffleByKeys(std::vector<T>& items, RandomStream& random) {
    const std::vector<size_t> order = ShuffledOrderByKeys(items.size(), random);
    std::vector<T> shuffled;
    shuffled.reserve(items.size());
    for (const size_t index : order) shuffled.push_back(std::move(items[index]));
    items = std::move(shuffled);
}

/// The process-wide streams. Not thread-safe: draw from them on the main (simulation) thread only.
namespace Random {

/// Spawns, target choices, card offers: everything that changes the outcome of a run.
RandomStream& Sim();
/// Visual jitter only; drawing from it never disturbs Sim(), so effects can change without changing runs.
RandomStream& Cosmetic();
/// Reseeds both streams from one seed (each derives its own); until called they are seeded from the clock.
void SeedAll(uint64_t seed);
/// The seed the streams were last seeded with, for the log line that lets a run be replayed.
uint64_t CurrentSeed();
/// A seed taken from the clock, different on each call.
uint64_t ClockSeed();

}  // namespace Random
}  // namespace engine
