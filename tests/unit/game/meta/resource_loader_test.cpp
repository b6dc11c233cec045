// Scattering pickups over placeholders in stacks.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/Qorv/QGameResource/ResourceLoader.h"

#include "tests/support/EngineFixture.h"

namespace {

struct Item : engine::Component {};

class ResourceLoaderTest : public ::testing::Test, public testing_support::EngineFixture {
  protected:
    // Placeholders in a row along x under one parent, at x = 0, 10, 11, 12, 30.
    ResourceLoaderTest() : parent(scene().CreateObject("Spots")) {
        for (float x : {0.0f, 10.0f, 11.0f, 12.0f, 30.0f}) {
            auto& p = scene().CreateObject("Spot", &parent.transform());
            p.transform().SetPosition({x, 0.0f, 0.0f});
            spots.emplace_back(&p);
        }
    }
    ResourceLoader& MakeLoader(int perStack, int min, int max) {
        auto& loader = scene().CreateObject("Loader").AddComponent<ResourceLoader>();
        loader._currentMineables = spots;
        loader.resourceSpawnPacks.push_back(
            {engine::Prefab{"Gem", [](engine::GameObject& root) { root.AddComponent<Item>(); }},
             perStack,
             {min, max}});
        return loader;
    }
    std::vector<float> ItemXs() {
        std::vector<float> xs;
        for (Item* item : engine::FindObjectsByType<Item>()) {
            EXPECT_EQ(item->transform().parent(), &parent.transform())
                << "items go under the placeholder's parent";
            xs.push_back(item->transform().position().x);
        }
        std::sort(xs.begin(), xs.end());
        return xs;
    }
    engine::GameObject& parent;
    std::vector<engine::Ref<engine::GameObject>> spots;
};

// The spot nearest to x among the placeholders other than x (ties: the first listed).
float NearestOtherSpot(float x) {
    const float all[] = {0.0f, 10.0f, 11.0f, 12.0f, 30.0f};
    float best = -1.0f;
    for (float s : all) {
        if (s == x) continue;
        if (best < 0.0f || std::abs(s - x) < std::abs(best - x)) best = s;
    }
    return best;
}

TEST_F(ResourceLoaderTest, AStackStartsOnARandomSpotAndFillsTheNearest) {
    engine::Random::SeedAll(3);
    MakeLoader(3, 3, 4);  // exactly one stack of 3
    Frames(1);
    const std::vector<float> xs = ItemXs();
    ASSERT_EQ(xs.size(), 3u);
    // The stack's first placeholder is still listed, so it is also the nearest to itself: the second item
    // lands on the same spot, the third on the spot nearest to it.
    const auto twin = std::adjacent_find(xs.begin(), xs.end());
    ASSERT_NE(twin, xs.end()) << "two items share the first spot";
    const float first = *twin;
    const float third = xs[0] == xs[1] ? xs[2] : xs[0];
    EXPECT_FLOAT_EQ(third, NearestOtherSpot(first)) << "first spot " << first;
    int live = 0;
    for (const auto& s : spots) live += s ? 1 : 0;
    EXPECT_EQ(live, 3) << "the two placeholders used are destroyed";
}

TEST_F(ResourceLoaderTest, LeftoversStartRandomlyThenFillFromTheOrigin) {
    for (uint64_t seed : {1u, 2u, 3u, 4u}) {
        engine::Random::SeedAll(seed);
        auto& loader = MakeLoader(5, 3, 4);  // no whole stack: three left over
        Frames(1);
        std::vector<float> xs = ItemXs();
        ASSERT_EQ(xs.size(), 3u) << "seed " << seed;
        // The spots nearest the origin (x = 0, then 10) are always taken; the first item's is random.
        EXPECT_NE(std::find(xs.begin(), xs.end(), 0.0f), xs.end()) << "seed " << seed;
        EXPECT_NE(std::find(xs.begin(), xs.end(), 10.0f), xs.end()) << "seed " << seed;
        for (Item* item : engine::FindObjectsByType<Item>()) engine::Destroy(item->gameObject());
        engine::Destroy(loader.gameObject());
        Frames(1);
        // Fresh placeholders for the next seed.
        for (auto& s : spots) {
            if (!s) continue;
            engine::Destroy(*s);
        }
        Frames(1);
        spots.clear();
        for (float x : {0.0f, 10.0f, 11.0f, 12.0f, 30.0f}) {
            auto& p = scene().CreateObject("Spot", &parent.transform());
            p.transform().SetPosition({x, 0.0f, 0.0f});
            spots.emplace_back(&p);
        }
    }
}

TEST_F(ResourceLoaderTest, TooFewPlaceholdersLogsInsteadOfFailing) {
    engine::Random::SeedAll(4);
    engine::Log::Capture log;
    MakeLoader(2, 20, 21);
    Frames(1);
    EXPECT_TRUE(log.Contains("no placeholder left for 'Gem'"));
    EXPECT_FALSE(ItemXs().empty());
}

}  // namespace
