// Horde agents on a 60x60 ground with one building in the middle: they chase one goal by the shared
// distance field, keep apart, stay on open ground, and take in teleports, warps and rebuilt ground.
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshWorld.h"

#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

const Vec3 kBuildingHalf(4.0f, 2.0f, 4.0f);
const Vec3 kGoal(12.0f, 0.0f, 0.0f);
constexpr float kRadius = 0.4f;
constexpr int kChaseFrameLimit = 60 * 30;

bool InsideBuilding(Vec3 p) {
    return std::abs(p.x) < kBuildingHalf.x && std::abs(p.z) < kBuildingHalf.z;
}

class HordeTest : public ::testing::Test, public testing_support::EngineFixture {
  protected:
    NavMeshWorld& world() { return scene().Service<NavMeshWorld>(); }

    void Bake(bool withBuilding = true) {
        NavBuildInput input;
        input.AddGroundRect(Vec3(0.0f), Vec2(60.0f));
        if (withBuilding)
            input.obstacles.push_back(NavObstacle::Box(Vec3(0.0f, kBuildingHalf.y, 0.0f), kBuildingHalf));
        auto ids = world().Build(input);
        ASSERT_TRUE(ids.ok()) << ids.error();
        if (withBuilding) building = ids->front();
    }

    GameObject& Goal(float radius = 0.0f) {
        GameObject& go = scene().CreateObject("Goal");
        go.transform().SetPosition(kGoal);
        world().SetHordeGoal(&go, radius);
        return go;
    }

    NavMeshAgent& Spawn(Vec3 at) {
        GameObject& go = scene().CreateObject("Zombie");
        go.transform().SetPosition(at);
        auto& agent = go.AddComponent<NavMeshAgent>();
        agent.SetMotion(NavMotion::Horde);
        agent.SetRadius(kRadius);
        agent.SetSpeed(4.0f);
        return agent;
    }

    // A block of agents west of the building, straight across it from the goal.
    std::vector<NavMeshAgent*> Pack(int count) {
        std::vector<NavMeshAgent*> out;
        for (int i = 0; i < count; ++i)
            out.push_back(&Spawn(
                Vec3(-14.0f - static_cast<float>(i % 5), 0.0f, -2.0f + static_cast<float>(i / 5) * 1.0f)));
        return out;
    }

    NavObstacleId building;
};

float ClosestPair(const std::vector<NavMeshAgent*>& agents) {
    float closest = 1e9f;
    for (size_t i = 0; i < agents.size(); ++i)
        for (size_t j = i + 1; j < agents.size(); ++j)
            closest = std::min(
                closest, glm::distance(agents[i]->transform().position(), agents[j]->transform().position()));
    return closest;
}

TEST_F(HordeTest, ChasersGoRoundTheBuildingToTheGoalAndKeepApart) {
    Bake();
    constexpr float kGoalRadius = 1.5f;
    Goal(kGoalRadius);
    std::vector<NavMeshAgent*> horde = Pack(20);
    for (NavMeshAgent* a : horde) {
        ASSERT_TRUE(a->isOnNavMesh());
        ASSERT_TRUE(a->SetDestination(kGoal));
        EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::Complete);
    }
    EXPECT_EQ(world().HordeAgentCount(), 20);
    EXPECT_EQ(world().CrowdAgentCount(), 0) << "horde agents take no place in the crowd";

    int arrivedAt = -1;
    for (int frame = 1; frame <= kChaseFrameLimit && arrivedAt < 0; ++frame) {
        Frames(1);
        bool all = true;
        for (NavMeshAgent* a : horde) {
            const Vec3 p = a->transform().position();
            ASSERT_FALSE(InsideBuilding(p)) << "frame " << frame << " at " << p.x << ", " << p.z;
            all = all && glm::distance(p, kGoal) < 4.0f;
        }
        if (all) arrivedAt = frame;
    }
    EXPECT_TRUE(world().HordeFieldReady());
    ASSERT_GT(arrivedAt, 0) << "the horde never got round the building";
    // Straight through would be 26 m at 4 m/s; the way round is longer but not by a lost wander.
    EXPECT_LT(arrivedAt, 60 * 15);

    // Pressed together on one goal they still stand apart: none sits on another.
    Frames(120);
    // Pressure does not pile up either: at most a quarter of two bodies' width overlaps.
    EXPECT_GT(ClosestPair(horde), 2.0f * kRadius * 0.75f) << "two agents are squeezed into each other";
    for (NavMeshAgent* a : horde) {
        const Vec3 p = a->transform().position();
        const float fromGoal = glm::distance(Vec2(p.x, p.z), Vec2(kGoal.x, kGoal.z));
        EXPECT_LT(fromGoal, 4.0f);
        EXPECT_GE(fromGoal, kGoalRadius + kRadius - 0.05f) << "the goal's own body is kept clear";
    }
}

TEST_F(HordeTest, WithoutAGoalTheyHeadStraightAndArrive) {
    Bake();
    NavMeshAgent& agent = Spawn(Vec3(-10.0f, 0.0f, 10.0f));
    agent.SetStoppingDistance(0.3f);
    ASSERT_TRUE(agent.SetDestination(Vec3(10.0f, 0.0f, 10.0f)));
    Frames(1);
    EXPECT_GT(glm::length(agent.velocity()), 0.0f);
    EXPECT_NEAR(agent.remainingDistance(), 20.0f, 0.5f);
    for (int frame = 0; frame < 60 * 10 && agent.hasPath(); ++frame) Frames(1);
    EXPECT_FALSE(agent.hasPath()) << "never arrived";
    EXPECT_LE(glm::distance(agent.transform().position(), Vec3(10.0f, 0.0f, 10.0f)), 0.3f + 0.05f);
    EXPECT_FALSE(world().HordeFieldReady());
    // Once it stands, its transform is left alone: colliders and triggers on it see nothing move.
    Frames(60);
    const uint32_t changes = agent.transform().changeCount();
    Frames(30);
    EXPECT_EQ(agent.transform().changeCount(), changes) << "a standing agent's transform was written";
}

TEST_F(HordeTest, AStoppedAgentHaltsAndGoesOnWhenFreed) {
    Bake();
    NavMeshAgent& agent = Spawn(Vec3(-10.0f, 0.0f, 10.0f));
    ASSERT_TRUE(agent.SetDestination(Vec3(10.0f, 0.0f, 10.0f)));
    Frames(30);
    agent.SetIsStopped(true);
    const Vec3 stoppedAt = agent.transform().position();
    Frames(30);
    EXPECT_LT(glm::distance(agent.transform().position(), stoppedAt), 1e-3f);
    EXPECT_TRUE(agent.hasPath()) << "a stopped agent keeps its destination";
    agent.SetIsStopped(false);
    Frames(30);
    EXPECT_GT(agent.transform().position().x, stoppedAt.x + 1.0f);
}

// A chase is worked out by the navigation step from the target's pose, for horde and crowd agents alike:
// it follows a moving target at its offset, survives being disabled, and ends on an order or when the
// target goes.
TEST_F(HordeTest, AChaseFollowsItsTargetUntilOrderedOrTheTargetIsGone) {
    for (const NavMotion motion : {NavMotion::Horde, NavMotion::Crowd}) {
        SCOPED_TRACE(motion == NavMotion::Horde ? "horde" : "crowd");
        Bake();
        GameObject& car = scene().CreateObject("Car");
        car.transform().SetPosition(Vec3(-10.0f, 0.0f, 20.0f));  // facing +Z
        NavMeshAgent& agent = Spawn(Vec3(-20.0f, 0.0f, 20.0f));
        agent.SetMotion(motion);
        agent.SetStoppingDistance(0.1f);
        const Vec3 side(1.0f, 0.0f, 0.0f);
        agent.Chase(car, 2.0f, side);
        ASSERT_TRUE(agent.isChasing());
        const auto chasePoint = [&] { return car.transform().position() - Vec3(0.0f, 0.0f, 2.0f) + side; };
        Frames(1);
        EXPECT_LT(glm::distance(agent.destination(), chasePoint()), 0.3f) << "the step set the chase point";

        // The target drives on; the agent keeps after it without anyone setting a destination.
        for (int frame = 0; frame < 60 * 6; ++frame) {
            car.transform().SetPosition(car.transform().position() + Vec3(1.5f / 60.0f, 0.0f, 0.0f));
            Frames(1);
        }
        EXPECT_LT(glm::distance(agent.transform().position(), chasePoint()), 1.0f);

        // Disabled and enabled again (a knock-back), it still chases.
        agent.SetEnabled(false);
        agent.SetEnabled(true);
        car.transform().SetPosition(car.transform().position() + Vec3(0.0f, 0.0f, -6.0f));
        Frames(1);
        EXPECT_TRUE(agent.isChasing());
        EXPECT_LT(glm::distance(agent.destination(), chasePoint()), 0.3f);

        // An order of its own ends the chase.
        const Vec3 elsewhere(-20.0f, 0.0f, -20.0f);
        ASSERT_TRUE(agent.SetDestination(elsewhere));
        EXPECT_FALSE(agent.isChasing());
        Frames(1);
        EXPECT_LT(glm::distance(agent.destination(), elsewhere), 0.3f);

        // A target destroyed ends it too, and the agent keeps the last point.
        agent.Chase(car);
        Destroy(car);
        Frames(2);  // the car goes at the end of the first
        const Vec3 last = agent.destination();
        Frames(2);
        EXPECT_FALSE(agent.isChasing());
        EXPECT_LT(glm::distance(agent.destination(), last), 1e-4f);
        Destroy(agent.gameObject());
        Frames(1);
    }
}

// An agent keeps its chase itself only while nothing else does: told before it first wakes, the chase
// goes with it into the horde (or the crowd), and back out when it is disabled.
TEST_F(HordeTest, AChaseToldBeforeTheAgentWakesGoesWithIt) {
    for (const NavMotion motion : {NavMotion::Horde, NavMotion::Crowd}) {
        SCOPED_TRACE(motion == NavMotion::Horde ? "horde" : "crowd");
        Bake();
        GameObject& car = scene().CreateObject("Car");
        car.transform().SetPosition(Vec3(-10.0f, 0.0f, 20.0f));
        GameObject& go = scene().CreateObject("Zombie");
        go.SetActive(false);
        go.transform().SetPosition(Vec3(-20.0f, 0.0f, 20.0f));
        auto& agent = go.AddComponent<NavMeshAgent>();
        agent.SetMotion(motion);
        const Vec3 side(0.0f, 0.0f, 1.0f);
        agent.Chase(car, 3.0f, side);
        EXPECT_TRUE(agent.isChasing());
        go.SetActive(true);
        Frames(1);
        const auto chasePoint = [&] { return car.transform().position() - Vec3(0.0f, 0.0f, 3.0f) + side; };
        EXPECT_TRUE(agent.isChasing());
        EXPECT_LT(glm::distance(agent.destination(), chasePoint()), 0.3f);

        // Out while the target moves and goes: the chase comes back with it and ends then.
        go.SetActive(false);
        EXPECT_TRUE(agent.isChasing());
        const Vec3 last = agent.destination();
        Destroy(car);
        Frames(1);
        go.SetActive(true);
        Frames(1);
        EXPECT_FALSE(agent.isChasing());
        EXPECT_LT(glm::distance(agent.destination(), last), 1e-4f);
        Destroy(go);
        Frames(1);
    }
}

TEST_F(HordeTest, TeleportsWarpsAndLeavingTheGround) {
    Bake();
    NavMeshAgent& agent = Spawn(Vec3(-10.0f, 0.0f, 10.0f));
    ASSERT_TRUE(agent.SetDestination(Vec3(10.0f, 0.0f, 10.0f)));
    Frames(10);

    // Moved from outside (a knock-back): the horde picks up from there and keeps heading on.
    agent.transform().SetPosition(Vec3(-10.0f, 0.0f, -10.0f));
    Frames(1);
    const Vec3 picked = agent.transform().position();
    EXPECT_LT(glm::distance(Vec2(picked.x, picked.z), Vec2(-10.0f, -10.0f)), 0.1f);
    EXPECT_TRUE(agent.hasPath());
    EXPECT_GT(agent.velocity().x, 0.0f);

    // Into the building: no ground near, it leaves the grid until warped back.
    agent.transform().SetPosition(Vec3(0.0f, 0.0f, 0.0f));
    Frames(1);
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_EQ(world().HordeAgentCount(), 0);
    EXPECT_FALSE(agent.SetDestination(kGoal));
    Frames(5);
    EXPECT_LT(glm::length(agent.transform().position()), 1e-6f) << "off the grid nothing moves it";
    ASSERT_TRUE(agent.Warp(Vec3(-20.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.hasPath()) << "a warp drops the path";

    // Disabled it is out; enabled again it stands where its transform is.
    agent.SetEnabled(false);
    EXPECT_EQ(world().HordeAgentCount(), 0);
    agent.transform().SetPosition(Vec3(20.0f, 0.0f, 20.0f));
    agent.SetEnabled(true);
    EXPECT_EQ(world().HordeAgentCount(), 1);
    EXPECT_TRUE(agent.isOnNavMesh());

    // Back to the crowd: the same agent walks with a path of its own.
    agent.SetMotion(NavMotion::Crowd);
    EXPECT_EQ(world().HordeAgentCount(), 0);
    EXPECT_EQ(world().CrowdAgentCount(), 1);
}

// The horde keeps its own copy of what its agents are told: told before joining or while in it, the
// stopping distance and the update flags reach the step alike.
TEST_F(HordeTest, SettingsReachTheHordeWhetherToldBeforeOrAfterJoining) {
    for (const bool beforeJoining : {true, false}) {
        SCOPED_TRACE(beforeJoining ? "told before joining" : "told in the horde");
        Bake(false);
        GameObject& go = scene().CreateObject("Zombie");
        go.transform().SetPosition(Vec3(-10.0f, 0.0f, 10.0f));
        const Quat facing = go.transform().rotation();
        auto& agent = go.AddComponent<NavMeshAgent>();
        const auto tell = [&] {
            agent.SetStoppingDistance(2.0f);
            agent.SetUpdateRotation(false);
        };
        if (beforeJoining) tell();
        agent.SetMotion(NavMotion::Horde);
        if (!beforeJoining) tell();
        const Vec3 target(10.0f, 0.0f, 10.0f);
        ASSERT_TRUE(agent.SetDestination(target));
        for (int frame = 0; frame < 60 * 10 && agent.hasPath(); ++frame) Frames(1);
        EXPECT_FALSE(agent.hasPath());
        EXPECT_NEAR(glm::distance(agent.transform().position(), target), 2.0f, 0.1f) << "stops 2 m short";
        EXPECT_EQ(agent.transform().rotation(), facing) << "its rotation is left alone";

        // Leading: the transform is moved by hand and the horde only follows it.
        agent.SetUpdatePosition(false);
        ASSERT_TRUE(agent.SetDestination(Vec3(-10.0f, 0.0f, 10.0f)));
        const Vec3 held(0.0f, 0.0f, -10.0f);
        agent.transform().SetPosition(held);
        Frames(10);
        EXPECT_EQ(agent.transform().position(), held);
        EXPECT_TRUE(agent.isOnNavMesh());
        agent.SetUpdatePosition(true);
        Frames(30);
        EXPECT_GT(glm::distance(agent.transform().position(), held), 0.5f) << "moved by the horde again";
        Destroy(go);
        Frames(1);
    }
}

TEST_F(HordeTest, GroundOpenedByARemovedBuildingIsWalkedStraightThrough) {
    Bake();
    Goal();
    NavMeshAgent& agent = Spawn(Vec3(-14.0f, 0.0f, 0.0f));
    ASSERT_TRUE(world().RemoveObstacle(building));
    for (int i = 0; i < 600 && !world().IsUpToDate(); ++i) Frames(1);
    ASSERT_TRUE(world().IsUpToDate());
    ASSERT_TRUE(agent.SetDestination(kGoal));
    bool crossed = false;
    for (int frame = 0; frame < 60 * 10 && agent.hasPath(); ++frame) {
        Frames(1);
        crossed = crossed || InsideBuilding(agent.transform().position());
    }
    EXPECT_TRUE(crossed) << "the ground where the building stood is open again";
    EXPECT_FALSE(agent.hasPath());
}

// The same start gives the same horde, step for step: nothing in it depends on addresses or timing.
TEST(HordeDeterminism, TheSameStartMovesTheSameWay) {
    auto run = [] {
        testing_support::EngineFixture fixture;
        NavBuildInput input;
        input.AddGroundRect(Vec3(0.0f), Vec2(60.0f));
        input.obstacles.push_back(NavObstacle::Box(Vec3(0.0f, kBuildingHalf.y, 0.0f), kBuildingHalf));
        NavMeshWorld& world = fixture.scene().Service<NavMeshWorld>();
        EXPECT_TRUE(world.Build(input).ok());
        GameObject& goal = fixture.scene().CreateObject("Goal");
        goal.transform().SetPosition(kGoal);
        world.SetHordeGoal(&goal);
        std::vector<NavMeshAgent*> agents;
        for (int i = 0; i < 40; ++i) {
            GameObject& go = fixture.scene().CreateObject("Zombie");
            go.transform().SetPosition(
                Vec3(-14.0f + 0.3f * static_cast<float>(i % 7), 0.0f, -3.0f + 0.25f * static_cast<float>(i)));
            auto& agent = go.AddComponent<NavMeshAgent>();
            agent.SetMotion(NavMotion::Horde);
            agents.push_back(&agent);
        }
        std::vector<float> track;
        for (int frame = 0; frame < 240; ++frame) {
            for (NavMeshAgent* a : agents) a->SetDestination(goal.transform().position());
            goal.transform().SetPosition(kGoal + Vec3(0.0f, 0.0f, 0.02f * static_cast<float>(frame)));
            fixture.Frames(1);
        }
        for (NavMeshAgent* a : agents) {
            const Vec3 p = a->transform().position();
            track.insert(track.end(), {p.x, p.y, p.z});
        }
        return track;
    };
    EXPECT_EQ(run(), run());
}

}  // namespace
