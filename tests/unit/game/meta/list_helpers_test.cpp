// Clamped list reads and picks, and the random pick and shuffle on the simulation stream.
#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/Fernwick/Utilities/EnumerableExtension.h"
#include "game/Qorv/Extensions/QorvListExtension.h"

namespace {

using Fernwick::EnumerableExtension;
using Qorv::QorvListExtension;

struct ClampedIndexCase {
    int index;
    std::string expected;
};

TEST(QorvListExtension, CReadClampsIntoTheListAndLeavesItAlone) {
    const std::vector<std::string> list{"a", "b", "c"};
    // Covers both sides of each end: -1 goes to index 0, and 3, the first index past the end, goes
    // to index 2.
    const ClampedIndexCase cases[] = {{-3, "a"}, {-1, "a"}, {0, "a"},  {1, "b"},
                                      {2, "c"},  {3, "c"},  {100, "c"}};
    for (const auto& c : cases) {
        EXPECT_EQ(QorvListExtension::CRead(list, c.index), c.expected) << "index " << c.index;
    }
    EXPECT_EQ(list, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(QorvListExtension, CPickRemovesTheClampedElement) {
    std::vector<int> list{10, 20, 30, 40};
    EXPECT_EQ(QorvListExtension::CPick(list, 1), 20);
    EXPECT_EQ(list, (std::vector<int>{10, 30, 40}));
    // The clamp uses the size after the earlier pick: in {10, 30, 40} index 99 becomes 2 and takes
    // 40. Then -5 becomes 0 and takes 10, which leaves 30.
    EXPECT_EQ(QorvListExtension::CPick(list, 99), 40);
    EXPECT_EQ(QorvListExtension::CPick(list, -5), 10);
    EXPECT_EQ(list, (std::vector<int>{30}));
}

TEST(QorvListExtension, EmptyListLogsAndFailsAtTheAccess) {
    std::vector<int> empty;
    {
        // Each half has its own capture in its own block, so the message logged by CRead can't
        // satisfy the check for CPick. An empty list has no index to clamp to, so the access
        // throws after the message.
        engine::Log::Capture log;
        EXPECT_THROW((void)QorvListExtension::CRead(empty, 0), std::out_of_range);
        EXPECT_TRUE(log.Contains("List is empty"));
    }
    {
        engine::Log::Capture log;
        EXPECT_THROW((void)QorvListExtension::CPick(empty, 0), std::out_of_range);
        EXPECT_TRUE(log.Contains("List is empty"));
    }
}

TEST(EnumerableExtension, PickRandomIsTheFirstOfTheShuffleDrawnTheSameWay) {
    const std::vector<int> source{1, 2, 3, 4, 5, 6, 7};
    for (uint64_t seed : {1u, 2u, 77u}) {
        engine::Random::SeedAll(seed);
        const std::vector<int> order = EnumerableExtension::Shuffle(source);
        // Seeding again before each call puts the stream back at the same point. The results match
        // just as long as PickRandom draws its numbers in the same way as Shuffle.
        engine::Random::SeedAll(seed);
        EXPECT_EQ(EnumerableExtension::PickRandom(source), order.front()) << "seed " << seed;
        engine::Random::SeedAll(seed);
        EXPECT_EQ(EnumerableExtension::PickRandom(source, 3),
                  std::vector<int>(order.begin(), order.begin() + 3));

        // Sorting a copy is enough to compare with the source because the source is in ascending
        // order without duplicates.
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, source) << "a shuffle is a permutation";
    }
}

TEST(EnumerableExtension, PickRandomCountBeyondTheSizeTakesEverything) {
    engine::Random::SeedAll(5);
    // A count of 10 is cut to the three elements there are, without repeating any or failing. A
    // count of 0 gives an empty list.
    const std::vector<int> picked = EnumerableExtension::PickRandom(std::vector<int>{1, 2, 3}, 10);
    EXPECT_EQ(picked.size(), 3u);
    EXPECT_TRUE(EnumerableExtension::PickRandom(std::vector<int>{1, 2, 3}, 0).empty());
}

TEST(EnumerableExtension, PickRandomIsRoughlyUniform) {
    // The fixed seed makes the counts the same on every run, so the test can't fail by chance.
    engine::Random::SeedAll(2024);
    const std::vector<char> source{'a', 'b', 'c', 'd'};
    std::map<char, int> counts;
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) ++counts[EnumerableExtension::PickRandom(source)];
    for (char c : source) {
        // Each letter is expected 1000 times with a standard deviation of about 27, so a margin of
        // 200 is wide for a fair pick yet still catches a clear bias. A letter never drawn counts
        // as 0 and fails.
        EXPECT_GT(counts[c], kDraws / 4 - 200) << c;
        EXPECT_LT(counts[c], kDraws / 4 + 200) << c;
    }
}

TEST(EnumerableExtension, PickingFromAnEmptySequenceIsAnError) {
    // A single pick has no value to return from an empty sequence and so throws, whereas a shuffle
    // of nothing has a valid answer, the empty list.
    EXPECT_THROW((void)EnumerableExtension::PickRandom(std::vector<int>{}), std::invalid_argument);
    EXPECT_TRUE(EnumerableExtension::Shuffle(std::vector<int>{}).empty());
}

}  // namespace
