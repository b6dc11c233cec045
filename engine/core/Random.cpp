/*
 * Produces reproducible random numbers and maps them to integers, floats, points and shuffled
 * orders. A 64-bit seed is spread over the four state words, NextU64 advances that state, and the
 * other draws are built on its upper 32 bits. Both process-wide streams live in one object that is
 * created from the clock on first use and replaced as a whole by SeedAll. A change to how many
 * draws a method makes, or in which order, shifts every later value of that stream.
 */
#include "engine/core/Random.h"

#include <atomic>
#include <cassert>
#include <chrono>

#include <glm/geometric.hpp>

namespace engine {
namespace {

constexpr uint64_t kGolden = 0x9E3779B97F4A7C15ull;
// Per-stream salts so Sim and Cosmetic never share a sequence for one run seed.
constexpr uint64_t kSimSalt = 0x53494D0000000001ull;
constexpr uint64_t kCosmeticSalt = 0x434F534D00000002ull;
// 24 random bits make every float in [0, 1] on a 2^-24 grid; both operands below are exact in float.
constexpr uint32_t kFloatBits = 24;
constexpr float kMaxFloatGrid = static_cast<float>((1u << kFloatBits) - 1u);
constexpr float kFloatGridStep = 1.0f / static_cast<float>(1u << kFloatBits);

// Advances x in place, so repeated calls on one variable give successive words.
uint64_t SplitMix64(uint64_t& x) {
    x += kGolden;
    uint64_t z = x;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must be in 1..63: with 0 the right shift would be by 64, which is undefined for a 64-bit
// value.
uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

uint64_t DeriveSeed(uint64_t seed, uint64_t salt) {
    uint64_t x = seed ^ salt;
    return SplitMix64(x);
}

}  // namespace

RandomStream::RandomStream(uint64_t seed) {
    Reseed(seed);
}

void RandomStream::Reseed(uint64_t seed) {
    uint64_t x = seed;
    // The mixing is one-to-one and x differs on each round, so at most one word can be zero and
    // the state is never all zero.
    for (uint64_t& word : _state) word = SplitMix64(x);
}

RandomStream RandomStream::FromState(const State& state) {
    assert((state[0] | state[1] | state[2] | state[3]) != 0 &&
           "RandomStream::FromState: an all-zero state only yields zeros; pass a state from GetState()");
    RandomStream stream;
    stream._state = state;
    return stream;
}

uint64_t RandomStream::NextU64() {
    // The result comes from the state before the update below.
    const uint64_t result = Rotl(_state[1] * 5, 7) * 9;
    const uint64_t t = _state[1] << 17;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = Rotl(_state[3], 45);
    return result;
}

uint64_t RandomStream::Below(uint64_t bound) {
    assert(bound >= 1 && bound <= (uint64_t{1} << 32) && "RandomStream::Below: bound must be in [1, 2^32]");
    // 2^32 would become 0 in the 32-bit bound below, and the full range needs no mapping.
    if (bound == (uint64_t{1} << 32)) return NextU32();
    // Lemire's multiply-and-shift; the rare low products that would favour some results are drawn again.
    const uint32_t bound32 = static_cast<uint32_t>(bound);
    uint64_t product = static_cast<uint64_t>(NextU32()) * bound32;
    uint32_t low = static_cast<uint32_t>(product);
    if (low < bound32) {
        // This is 2^32 mod bound, computed in 32 bits. For bound 6 it is 4, so low words 0 to 3
        // are drawn again. The threshold is always below bound, which is why the outer test can
        // skip this division for larger low words.
        const uint32_t threshold = static_cast<uint32_t>(0u - bound32) % bound32;
        while (low < threshold) {
            product = static_cast<uint64_t>(NextU32()) * bound32;
            low = static_cast<uint32_t>(product);
        }
    }
    return product >> 32;
}

int RandomStream::RangeInclusive(int a, int b) {
    if (a > b) std::swap(a, b);
    // Widened to 64 bits because the full int range spans 2^32 values, exactly the largest bound
    // Below accepts.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a) + 1;
    return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(Below(span)));
}

int RandomStream::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(Below(span)));
}

float RandomStream::Value01() {
    // Dividing by 2^24 - 1 rather than 2^24 lets the largest draw give exactly 1.
    return static_cast<float>(NextU32() >> (32 - kFloatBits)) / kMaxFloatGrid;
}

float RandomStream::Range(float a, float b) {
    const float t = Value01();
    // In double so that wide ranges (down to -max, up to max) cannot overflow; the clamp keeps rounding from
    // stepping just outside the bounds.
    const double value = static_cast<double>(a) + (static_cast<double>(b) - static_cast<double>(a)) * t;
    const float lo = std::min(a, b);
    const float hi = std::max(a, b);
    return std::clamp(static_cast<float>(value), lo, hi);
}

// Draws points in the enclosing cube until one lies in the ball, which about 52% do, so the number
// of values consumed varies. The coordinates are drawn in separate statements because the
// evaluation order of constructor arguments is not fixed.
glm::vec3 RandomStream::InsideUnitSphere() {
    while (true) {
        const float x = 2.f * Value01() - 1.f;
        const float y = 2.f * Value01() - 1.f;
        const float z = 2.f * Value01() - 1.f;
        const glm::vec3 p(x, y, z);
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

// The same rejection in a square, where about 79% of the points are kept.
glm::vec2 RandomStream::InsideUnitCircle() {
    while (true) {
        const float x = 2.f * Value01() - 1.f;
        const float y = 2.f * Value01() - 1.f;
        const glm::vec2 p(x, y);
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

bool RandomStream::Chance(float p) {
    // A draw in [0, 1) so that p = 1 always passes and p = 0 never does.
    const float u = static_cast<float>(NextU32() >> (32 - kFloatBits)) * kFloatGridStep;
    // The largest u is 1 - 2^-24, still below 1. A NaN p compares false and so never passes.
    return u < p;
}

std::vector<size_t> ShuffledOrderByKeys(size_t count, RandomStream& random) {
    std::vector<std::pair<uint32_t, size_t>> keyed;
    keyed.reserve(count);
    for (size_t i = 0; i < count; ++i) keyed.emplace_back(random.Key(), i);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& lhs, const auto& rhs) { return lhs.first < rhs.first; });
    std::vector<size_t> order;
    order.reserve(count);
    for (const auto& entry : keyed) order.push_back(entry.second);
    return order;
}

namespace Random {
namespace {

struct Streams {
    explicit Streams(uint64_t s)
        : seed(s), sim(DeriveSeed(s, kSimSalt)), cosmetic(DeriveSeed(s, kCosmeticSalt)) {}
    uint64_t seed;
    RandomStream sim;
    RandomStream cosmetic;
};

Streams& Global() {
    static Streams streams(ClockSeed());
    return streams;
}

}  // namespace

RandomStream& Sim() {
    return Global().sim;
}
RandomStream& Cosmetic() {
    return Global().cosmetic;
}

void SeedAll(uint64_t seed) {
    // Assigns into the existing object, so references obtained earlier from Sim() or Cosmetic()
    // stay valid and continue with the new seed.
    Global() = Streams(seed);
}

uint64_t CurrentSeed() {
    return Global().seed;
}

uint64_t ClockSeed() {
    // The counter keeps two calls within one clock tick apart.
    static std::atomic<uint64_t> calls{0};
    // The rotation moves the fast-changing low bits of the steady clock into the upper half, away
    // from those of the system clock.
    uint64_t x =
        static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
        Rotl(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()), 32) ^
        (calls.fetch_add(1) * kGolden);
    return SplitMix64(x);
}

}  // namespace Random
}  // namespace engine
