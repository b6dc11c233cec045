// The aim bot's screen points and its choice of the densest group, on which the helicopter replays
// and reports depend: the projection must give the camera's own screen points to the last bit, and the
// windowed count must make the very choice a count over every pair makes, ties and neighbours exactly at
// the radius included.
#include <cstdint>
#include <cstring>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "app/HelicopterAimBot.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"

#include "tests/support/EngineFixture.h"

namespace {

using hordeway::HelicopterAimBot;
using Candidate = HelicopterAimBot::Candidate;

size_t DensestByEveryPair(const std::vector<Candidate>& seen) {
    size_t best = 0;
    int bestCount = -1;
    for (size_t i = 0; i < seen.size(); ++i) {
        int count = 0;
        for (const Candidate& other : seen) {
            if (glm::distance(other.world, seen[i].world) < HelicopterAimBot::kGroupRadius) ++count;
        }
        if (count > bestCount) {
            bestCount = count;
            best = i;
        }
    }
    return best;
}

std::vector<Candidate> At(std::initializer_list<engine::Vec3> points) {
    std::vector<Candidate> out;
    for (const engine::Vec3& p : points) out.push_back({p, {p.x, p.z}});
    return out;
}

TEST(HelicopterAimBotTest, DensestGroupIsTheOneEveryPairCountingFinds) {
    constexpr float r = HelicopterAimBot::kGroupRadius;
    struct Case {
        const char* what;
        std::vector<Candidate> seen;
        size_t expected;
    };
    const std::vector<Case> cases = {
        {"one zombie", At({{5, 0, 5}}), 0},
        {"a tie goes to the first listed", At({{0, 0, 0}, {1, 0, 0}, {50, 0, 0}, {51, 0, 0}}), 0},
        {"exactly the radius apart is not one group",
         At({{0, 0, 0}, {r, 0, 0}, {40, 0, 0}, {40, 0, r * 0.5f}, {40, 0, -r * 0.5f}}), 2},
        {"the spread axis is z (a road along z)",
         At({{0, 0, 0}, {0, 0, 30}, {0.5f, 0, 31}, {0, 0, 32}, {0, 0, 60}}), 1},
        {"close along the sorted axis, far across it",
         At({{0, 0, 0}, {0.1f, 0, 20}, {0.2f, 0, 40}, {10, 0, 0}, {10.5f, 0, 1}}), 3},
        {"equal coordinates", At({{3, 0, 3}, {3, 0, 3}, {3, 0, 3}, {9, 0, 9}}), 0},
    };
    std::vector<int> counts;
    std::vector<uint32_t> order;
    for (const Case& c : cases) {
        EXPECT_EQ(HelicopterAimBot::DensestCandidate(c.seen, counts, order), c.expected) << c.what;
        EXPECT_EQ(DensestByEveryPair(c.seen), c.expected) << c.what << " (the fixture itself)";
    }
    // Crowds of the sizes a late wave puts on screen, on a grid of whole and half units so that many
    // pairs sit exactly on the radius.
    engine::RandomStream random(11);
    for (int crowd = 0; crowd < 40; ++crowd) {
        std::vector<Candidate> seen;
        const int size = 1 + crowd * 7;
        for (int i = 0; i < size; ++i) {
            const engine::Vec3 p(static_cast<float>(random.Range(0, 60)) * 0.5f, 0.0f,
                                 static_cast<float>(random.Range(0, 120)) * 0.5f);
            seen.push_back({p, {p.x, p.z}});
        }
        EXPECT_EQ(HelicopterAimBot::DensestCandidate(seen, counts, order), DensestByEveryPair(seen))
            << "crowd of " << size;
    }
}

TEST(HelicopterAimBotTest, ScreenPointsAreTheCamerasOwnToTheLastBit) {
    testing_support::EngineFixture env;
    engine::GameObject& rig = env.scene().CreateObject("Rig");
    rig.transform().SetPosition({3.0f, 25.0f, -12.0f});
    rig.transform().SetRotation(
        engine::LookRotation(glm::normalize(engine::Vec3(0.2f, -1.0f, 0.6f)), engine::kUp));
    const engine::Camera& camera = rig.AddComponent<engine::Camera>();
    const HelicopterAimBot::ScreenProjection toScreen(camera);
    const std::vector<engine::Vec3> points = {
        {0, 0, 0},
        {3, 0, -2},
        {40, 0, 60},
        {-25, 1.5f, 10},
        {3, 25, -12} /* the eye */,
        {3, 40, -30} /* behind */,
        {1e4f, 0, 1e4f},
        {0.1f, 0.2f, 0.3f},
    };
    for (const engine::Vec3& p : points) {
        const engine::Vec3 mine = toScreen(p), theirs = camera.WorldToScreenPoint(p);
        EXPECT_EQ(std::memcmp(&mine, &theirs, sizeof mine), 0)
            << p.x << "," << p.y << "," << p.z << ": " << mine.x << "," << mine.y << "," << mine.z << " vs "
            << theirs.x << "," << theirs.y << "," << theirs.z;
    }
}

}  // namespace
