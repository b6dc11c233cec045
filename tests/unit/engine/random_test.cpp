/*
 * Checks a seeded random stream, a shuffle that takes its keys from such a stream, and the global
 * streams that are seeded together. Some tests compare exact outputs, because a seed has to replay
 * the same run; others draw thousands of values and hold counts or means to a tolerance around the
 * theoretical figure. The statistical tests use fixed seeds, so they give the same verdict on each
 * run. Order matters within a test: draws advance one shared state, so adding or moving one
 * changes what later lines receive.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <map>
#include <memory>
#include <numeric>
#include <vector>

#include <climits>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

using engine::RandomStream;

TEST(RandomStream, MatchesTheReferenceGeneratorAndSeeding) {
    // Published outputs of splitmix64 from seed 0 fill the state; xoshiro256** from {1, 2, 3, 4} starts
    // 11520, 0, 1509978240, 1215971899390074240.
    EXPECT_EQ(RandomStream(0).GetState(),
              (RandomStream::State{0xE220A8397B1DCDAFull, 0x6E789E6AA1B965F4ull, 0x06C45D188009454Full,
                                   0xF88BB8A8724C81ECull}));
    // The state is set directly, without seeding. The second word feeds the output: 2 * 5 = 10,
    // rotated left by 7 is 1280, times 9 is 11520. The step then leaves that word at 2 ^ (3 ^ 1) =
    // 0, hence the 0 that follows.
    RandomStream reference = RandomStream::FromState({1, 2, 3, 4});
    EXPECT_EQ(reference.NextU64(), 11520u);
    EXPECT_EQ(reference.NextU64(), 0u);
    EXPECT_EQ(reference.NextU64(), 1509978240u);
    EXPECT_EQ(reference.NextU64(), 1215971899390074240u);
}

TEST(RandomStream, MappingsArePinned) {
    // Recorded runs replay from a seed: if any of these change, every saved replay diverges.
    RandomStream random(42);
    // All the values below come from one stream in this order, so a mapping that consumed a
    // different number of draws would also break the expectations after it.
    std::vector<int> whole;
    for (int i = 0; i < 8; ++i) whole.push_back(random.RangeInclusive(0, 100));
    EXPECT_EQ(whole, (std::vector<int>{8, 38, 68, 93, 100, 77, 72, 85}));
    // Hex float literals spell out the exact bits, so plain equality is meant here: even a
    // last-bit rounding change counts as a divergence.
    EXPECT_EQ(random.Value01(), 0x1.85d2dep-1f);
    EXPECT_EQ(random.Value01(), 0x1.2aacc4p-1f);
    EXPECT_EQ(random.Value01(), 0x1.5d6a78p-1f);
    EXPECT_EQ(random.Range(-1.f, 1.f), -0x1.acb124p-2f);
    EXPECT_EQ(random.Range(-1.f, 1.f), 0x1.343fb8p-1f);
    EXPECT_EQ(random.Range(-1.f, 1.f), -0x1.6dbfbcp-2f);
    EXPECT_EQ(random.InsideUnitSphere(), glm::vec3(0x1.b06f68p-2f, 0x1.82d56cp-1f, 0x1.de416p-3f));
    std::vector<int> halfOpen;
    for (int i = 0; i < 4; ++i) halfOpen.push_back(random.Range(0, 10));
    EXPECT_EQ(halfOpen, (std::vector<int>{8, 7, 7, 0}));
}

TEST(RandomStream, SameSeedSameSequenceAndStateResumes) {
    RandomStream a(1234);
    RandomStream b(1234);
    RandomStream other(1235);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const uint64_t x = a.NextU64();
        EXPECT_EQ(x, b.NextU64());
        // One difference in 100 draws is enough; single values may coincide.
        differs |= x != other.NextU64();
    }
    EXPECT_TRUE(differs) << "neighbouring seeds gave the same sequence";

    // The state is taken after 100 draws, so the copy has to continue from there and not from the
    // seed.
    RandomStream resumed = RandomStream::FromState(a.GetState());
    for (int i = 0; i < 10; ++i) EXPECT_EQ(resumed.Value01(), a.Value01());

    // This stream has already moved on, so matching a fresh one shows that reseeding discards the
    // old position.
    a.Reseed(1234);
    RandomStream fresh(1234);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.RangeInclusive(-5, 5), fresh.RangeInclusive(-5, 5));
}

struct IntRangeCase {
    const char* what;
    bool inclusive;
    int a;
    int b;
    int lowest;   // smallest value that must come out, and nothing below
    int highest;  // largest value that must come out, and nothing above
};

TEST(RandomStream, IntegerRangesReachTheirEndsAndNeverPassThem) {
    const IntRangeCase cases[] = {
        {"whole number 0..100", true, 0, 100, 0, 100},
        {"whole number 10..14 (trailing time)", true, 10, 14, 10, 14},
        {"inclusive, bounds swapped", true, 5, 3, 3, 5},
        {"inclusive, one value", true, 7, 7, 7, 7},
        {"inclusive, negative", true, -2, 2, -2, 2},
        {"half-open 0..3", false, 0, 3, 0, 2},
        {"half-open [2, 3) is always 2", false, 2, 3, 2, 2},
        {"half-open [1, 2) is always 1", false, 1, 2, 1, 1},
        {"half-open empty returns min", false, 5, 5, 5, 5},
        {"half-open reversed returns min", false, 7, 2, 7, 7},
        {"half-open negative", false, -3, 0, -3, -1},
    };
    for (const IntRangeCase& c : cases) {
        RandomStream random(99);
        // Starting at the opposite extremes lets the first draw replace both values.
        int lowest = INT_MAX;
        int highest = INT_MIN;
        // The widest case has 101 values, so the chance of 2000 draws missing a given end is about
        // (100/101)^2000, or 2 in a billion.
        for (int i = 0; i < 2000; ++i) {
            const int v = c.inclusive ? random.RangeInclusive(c.a, c.b) : random.Range(c.a, c.b);
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
        EXPECT_EQ(lowest, c.lowest) << c.what;
        EXPECT_EQ(highest, c.highest) << c.what;
    }
}

TEST(RandomStream, ExtremeIntegerRangesDoNotOverflow) {
    RandomStream random(5);
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 200; ++i) {
        // This range holds 2^32 values, a count that wraps to 0 in 32 bits, so the full span needs
        // handling of its own.
        const int v = random.RangeInclusive(INT_MIN, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
        const int w = random.Range(INT_MIN, INT_MAX);
        EXPECT_LT(w, INT_MAX);
    }
    EXPECT_TRUE(negative && positive);
}

TEST(RandomStream, LargeRangesAreNotBiasedTowardsLowValues) {
    // With 2^32 = 2 * span + 2^30, "bits % span" would hand the lowest 2^30 values three chances out of
    // eight instead of two out of three.
    constexpr int kSpan = 1'610'612'736;
    RandomStream random(7);
    int low = 0;
    constexpr int kDraws = 20000;
    // 1 << 30 is two thirds of kSpan, so an even spread puts two thirds of the draws below it.
    for (int i = 0; i < kDraws; ++i) low += random.Range(0, kSpan) < (1 << 30) ? 1 : 0;
    EXPECT_NEAR(static_cast<double>(low) / kDraws, 2.0 / 3.0, 0.015);
}

TEST(RandomStream, SmallRangesAreUniform) {
    RandomStream random(11);
    std::vector<int> counts(6, 0);
    constexpr int kDraws = 60000;
    for (int i = 0; i < kDraws; ++i) ++counts[static_cast<size_t>(random.RangeInclusive(0, 5))];
    // 10000 are expected per value with a standard deviation of about 91, so 400 leaves more than
    // four deviations.
    for (int count : counts) EXPECT_NEAR(count, kDraws / 6, 400);
}

TEST(RandomStream, FloatRangesStayBetweenTheirBounds) {
    struct Case {
        float a, b;
    };
    // Reversed and equal bounds are accepted. In the last case max - min overflows a float to
    // infinity, so plain interpolation over the difference would leave the range.
    const Case cases[] = {{2.f, 5.f}, {5.f, 2.f}, {-1.f, 1.f}, {0.1f, 0.3f}, {1.f, 1.f}, {-FLT_MAX, FLT_MAX}};
    for (const Case& c : cases) {
        RandomStream random(3);
        const float lo = std::min(c.a, c.b);
        const float hi = std::max(c.a, c.b);
        for (int i = 0; i < 5000; ++i) {
            const float v = random.Range(c.a, c.b);
            // Stated as what must hold, so a NaN fails too: both comparisons are false for it.
            ASSERT_TRUE(v >= lo && v <= hi) << v << " outside " << c.a << ".." << c.b;
        }
    }
    RandomStream random(3);
    double sum = 0;
    for (int i = 0; i < 10000; ++i) {
        const float v = random.Value01();
        ASSERT_TRUE(v >= 0.f && v <= 1.f) << v;
        sum += v;
    }
    EXPECT_NEAR(sum / 10000, 0.5, 0.01);
}

TEST(RandomStream, PointsFillTheUnitBallAndDisc) {
    // Uniform in the ball: an eighth of the points lie within radius 0.5 (a quarter for the disc).
    // A random direction times a random radius would put half of them there.
    RandomStream random(17);
    constexpr int kDraws = 20000;
    int innerBall = 0;
    int innerDisc = 0;
    glm::vec3 sum(0.f);
    for (int i = 0; i < kDraws; ++i) {
        const glm::vec3 p = random.InsideUnitSphere();
        ASSERT_LE(glm::length(p), 1.f);
        // Volume grows with the cube of the radius, 0.5^3 = 1/8, and area with its square, 0.5^2 =
        // 1/4.
        innerBall += glm::length(p) < 0.5f ? 1 : 0;
        sum += p;
        const glm::vec2 q = random.InsideUnitCircle();
        ASSERT_LE(glm::length(q), 1.f);
        innerDisc += glm::length(q) < 0.5f ? 1 : 0;
    }
    EXPECT_NEAR(static_cast<double>(innerBall) / kDraws, 1.0 / 8.0, 0.01);
    EXPECT_NEAR(static_cast<double>(innerDisc) / kDraws, 1.0 / 4.0, 0.015);
    // The mean point must sit near the centre; a lopsided ball could still pass the radius counts.
    EXPECT_NEAR(sum.x / kDraws, 0.f, 0.02f);
    EXPECT_NEAR(sum.y / kDraws, 0.f, 0.02f);
    EXPECT_NEAR(sum.z / kDraws, 0.f, 0.02f);
}

TEST(RandomStream, ChanceHonoursItsEnds) {
    RandomStream random(23);
    int hits = 0;
    for (int i = 0; i < 20000; ++i) {
        // The ends are certainties checked on each pass, while 0.25 is only a rate over the whole
        // run.
        ASSERT_FALSE(random.Chance(0.f));
        ASSERT_TRUE(random.Chance(1.f));
        hits += random.Chance(0.25f) ? 1 : 0;
    }
    EXPECT_NEAR(hits / 20000.0, 0.25, 0.01);
}

TEST(ShuffleByKeys, IsAReproduciblePermutation) {
    std::vector<int> original(50);
    std::iota(original.begin(), original.end(), 0);

    std::vector<int> first = original;
    RandomStream a(31);
    engine::ShuffleByKeys(first, a);
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    // The input was ascending, so sorting the result restores it only if nothing was lost or
    // duplicated.
    EXPECT_EQ(sorted, original);
    EXPECT_NE(first, original);

    std::vector<int> again = original;
    RandomStream b(31);
    engine::ShuffleByKeys(again, b);
    EXPECT_EQ(again, first);

    // Exactly one key per element, so what is drawn afterwards does not depend on how the keys compared.
    RandomStream counted(31);
    for (size_t i = 0; i < original.size(); ++i) counted.Key();
    // Both streams have now given 50 keys, so their next outputs must agree. This has to come
    // before the stream is used again below.
    EXPECT_EQ(a.NextU64(), counted.NextU64());

    std::vector<int> empty;
    engine::ShuffleByKeys(empty, a);
    EXPECT_TRUE(empty.empty());
    std::vector<int> one{9};
    engine::ShuffleByKeys(one, a);
    EXPECT_EQ(one, std::vector<int>{9});
}

TEST(ShuffleByKeys, MovesMoveOnlyElementsAndGivesEveryOrderAChance) {
    RandomStream random(37);
    std::vector<std::unique_ptr<int>> owned;
    for (int i = 0; i < 5; ++i) owned.push_back(std::make_unique<int>(i));
    // unique_ptr cannot be copied, so this compiles only while the shuffle moves its elements.
    engine::ShuffleByKeys(owned, random);
    int total = 0;
    for (const auto& p : owned) total += *p;
    EXPECT_EQ(total, 0 + 1 + 2 + 3 + 4);

    std::map<std::vector<int>, int> seen;
    constexpr int kShuffles = 6000;
    for (int i = 0; i < kShuffles; ++i) {
        std::vector<int> v{0, 1, 2};
        engine::ShuffleByKeys(v, random);
        ++seen[v];
    }
    // An order that never came up has no entry in the map, so the loop below could not notice it;
    // the count of 3! = 6 does.
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [order, count] : seen) EXPECT_NEAR(count, kShuffles / 6, 120);
}

TEST(GlobalRandom, SeedAllReseedsIndependentStreams) {
    engine::Random::SeedAll(7);
    EXPECT_EQ(engine::Random::CurrentSeed(), 7u);
    std::vector<uint64_t> sim;
    for (int i = 0; i < 5; ++i) sim.push_back(engine::Random::Sim().NextU64());

    engine::Random::SeedAll(7);
    // Cosmetic draws in between must not shift the simulation's sequence.
    std::vector<uint64_t> cosmetic;
    std::vector<uint64_t> simAgain;
    for (int i = 0; i < 5; ++i) {
        // Drawn before each simulation value, so a state shared by the two streams would show up
        // as a shifted sequence.
        cosmetic.push_back(engine::Random::Cosmetic().NextU64());
        simAgain.push_back(engine::Random::Sim().NextU64());
    }
    EXPECT_EQ(simAgain, sim);
    EXPECT_NE(cosmetic, sim);
    EXPECT_NE(sim.front(), RandomStream(7).NextU64()) << "a stream should derive its seed, not use it raw";

    engine::Random::SeedAll(8);
    EXPECT_NE(engine::Random::Sim().NextU64(), sim.front());
    // Two calls in a row may read the same clock tick, yet their seeds must differ.
    EXPECT_NE(engine::Random::ClockSeed(), engine::Random::ClockSeed());
}

}  // namespace
