// Agents walking the crowd of a 40x40 ground with one building in the middle, frame by frame.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshWorld.h"

#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Drives agents frame by frame over a freshly baked ground and checks where they end up. A test
// usually calls Bake, then Spawn, sets a destination and lets WalkUntilArrived run frames until
// the path is gone. The navigation world belongs to the current scene, so the crowd, the mesh and
// the agents are shared through world(). The order matters: an agent can only take a destination
// once a baked surface lies under it, and mesh rebuilds, crowd steps and removals of destroyed
// objects need frames to run.
const Vec3 kBuildingHalf(4.0f, 2.0f, 4.0f);
// West and east lie on z = 0 on opposite sides of the building, so the straight line between them
// is 24 units long and runs right through it.
const Vec3 kWest(-12.0f, 0.0f, 0.0f);
const Vec3 kEast(12.0f, 0.0f, 0.0f);
// 1200 frames, which is 20 seconds of walking at 60 frames a second.
constexpr int kWalkFrameLimit = 60 * 20;

// Looks at x and z only, so height plays no part. The comparison is strict: a point exactly on a
// wall counts as outside.
bool InsideBuilding(Vec3 p) {
    return std::abs(p.x) < kBuildingHalf.x && std::abs(p.z) < kBuildingHalf.z;
}

class NavMeshAgentTest : public ::testing::Test, public testing_support::EngineFixture {
  protected:
    // Looked up on each call instead of being kept, because a test that loads another scene must
    // get that scene's world.
    NavMeshWorld& world() { return scene().Service<NavMeshWorld>(); }

    // The box centre is raised by its half height, so the building stands on y = 0 and reaches y =
    // 4. A failed ASSERT leaves only this helper, not the calling test, and building then keeps
    // its empty id.
    void Bake() {
        NavBuildInput input;
        input.AddGroundRect(Vec3(0.0f), Vec2(40.0f));
        input.obstacles.push_back(NavObstacle::Box(Vec3(0.0f, kBuildingHalf.y, 0.0f), kBuildingHalf));
        auto ids = world().Build(input);
        ASSERT_TRUE(ids.ok()) << ids.error();
        building = ids->front();
    }

    // The position is set before the component is added because the agent joins the crowd at once,
    // where its object stands. Without a baked mesh it stays off until a bake places it.
    NavMeshAgent& Spawn(Vec3 at, const char* name = "Zombie") {
        GameObject& go = scene().CreateObject(name);
        go.transform().SetPosition(at);
        return go.AddComponent<NavMeshAgent>();
    }

    // Frames until the agent has arrived (no path left); -1 when it never did. While the building stands,
    // checks it never cut through it on the way.
    int WalkUntilArrived(NavMeshAgent& agent, bool buildingStands = true) {
        // Runs the frame first and looks afterwards, so the smallest result is 1. A missing path
        // is what counts as arrival, which is why a destination has to be set before the call and
        // why some callers also measure the distance.
        for (int frame = 1; frame <= kWalkFrameLimit; ++frame) {
            Frames(1);
            const Vec3 p = agent.transform().position();
            // An EXPECT, so the walk goes on after a failure. Callers pass false for
            // buildingStands once the building is removed, since its footprint may then be
            // crossed.
            EXPECT_FALSE(buildingStands && InsideBuilding(p))
                << "frame " << frame << " at " << p.x << ", " << p.z;
            if (!agent.hasPath()) return frame;
        }
        return -1;
    }

    // Filled by Bake, and needed by the tests that take the building away again.
    NavObstacleId building;
};

TEST_F(NavMeshAgentTest, WalksAroundTheBuildingAndStopsWithinStoppingDistance) {
    Bake();
    NavMeshAgent& agent = Spawn(kWest);
    agent.SetStoppingDistance(0.5f);
    ASSERT_TRUE(agent.isOnNavMesh());
    ASSERT_TRUE(agent.SetDestination(kEast));
    EXPECT_TRUE(agent.hasPath());
    EXPECT_FALSE(agent.pathPending());
    EXPECT_NEAR(agent.destination().x, kEast.x, 1e-3f);

    Frames(1);
    EXPECT_GT(agent.remainingDistance(), 24.0f) << "the way round is longer than the straight line";
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::Complete);
    EXPECT_GT(glm::length(agent.velocity()), 0.0f);
    EXPECT_FALSE(InsideBuilding(agent.steeringTarget()));

    const int frames = WalkUntilArrived(agent);
    ASSERT_GT(frames, 0) << "never arrived";
    // The stopping distance of 0.5 plus 0.05 of slack.
    EXPECT_LE(glm::distance(agent.transform().position(), agent.destination()), 0.5f + 0.05f);
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    // At 3.5 units a second the walk round the building (about 26 units) takes 7.5 s or a little more.
    EXPECT_GT(frames, 60 * 7);

    // Facing follows the walk: it arrived heading roughly east.
    EXPECT_GT(agent.transform().forward().x, 0.5f);
}

// Setting a new destination each frame must not keep restarting the agent from rest. It begins 24
// units south of the quarry with the building between them, and moves three times as fast.
TEST_F(NavMeshAgentTest, AChaseThatMovesTheDestinationEveryFrameCatchesUp) {
    Bake();
    NavMeshAgent& agent = Spawn(Vec3(-12.0f, 0.0f, -12.0f));
    agent.SetStoppingDistance(1.0f);
    agent.SetSpeed(6.0f);
    // The quarry walks east along the north edge at 2 units a second.
    Vec3 quarry(-12.0f, 0.0f, 12.0f);
    bool caught = false;
    // The quarry needs 27 / 2 = 13.5 seconds to get from x = -12 to its stop at x = 15, so it
    // stands still for the last 1.5 of the 15 seconds. The stop keeps it on the ground, which ends
    // at x = 20.
    for (int frame = 0; frame < 60 * 15 && !caught; ++frame) {
        quarry.x = std::min(15.0f, quarry.x + 2.0f * kFrame);
        ASSERT_TRUE(agent.SetDestination(quarry));
        Frames(1);
        // Measured to the quarry itself, not to the agent's stored destination: the stopping
        // distance of 1 plus 0.2 of slack.
        caught = glm::distance(agent.transform().position(), quarry) <= 1.0f + 0.2f;
    }
    EXPECT_TRUE(caught) << "ended at " << agent.transform().position().x << ", "
                        << agent.transform().position().z;
}

TEST_F(NavMeshAgentTest, FrozenTimeMovesNobody) {
    Bake();
    NavMeshAgent& agent = Spawn(kWest);
    // A neighbour standing in its way: even pushing apart waits for time to run.
    NavMeshAgent& neighbour = Spawn(kWest + Vec3(0.3f, 0.0f, 0.0f));
    ASSERT_TRUE(agent.SetDestination(kEast));
    Time::SetTimeScale(0.0f);
    const Vec3 before = agent.transform().position();
    const Vec3 neighbourBefore = neighbour.transform().position();
    Frames(30);
    EXPECT_EQ(agent.transform().position(), before);
    EXPECT_EQ(neighbour.transform().position(), neighbourBefore);
    // The scale is static state, so it has to go back to 1. Running on also proves that the agent
    // had somewhere to go; otherwise an agent that never moves would pass the checks above.
    Time::SetTimeScale(1.0f);
    Frames(20);
    EXPECT_GT(glm::distance(agent.transform().position(), before), 0.1f);
}

TEST_F(NavMeshAgentTest, DisablingLeavesTheCrowdAndEnablingRejoinsWhereItStands) {
    Bake();
    NavMeshAgent& agent = Spawn(kWest);
    ASSERT_TRUE(agent.SetDestination(kEast));
    Frames(10);
    EXPECT_EQ(world().CrowdAgentCount(), 1);

    agent.SetEnabled(false);
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(world().CrowdAgentCount(), 0);
    EXPECT_FALSE(agent.SetDestination(kEast));
    // A knock-back moves the body while the agent is off.
    const Vec3 pushed(-12.0f, 0.0f, 10.0f);
    agent.transform().SetPosition(pushed);
    Frames(10);
    EXPECT_EQ(agent.transform().position(), pushed) << "nobody moves a disabled agent";

    agent.SetEnabled(true);
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_EQ(world().CrowdAgentCount(), 1);
    // The agent rejoins at the pushed position, not where it left the crowd. Height is not
    // compared, as the baked surface only approximates the ground.
    EXPECT_NEAR(agent.transform().position().z, pushed.z, 1e-3f);
    EXPECT_FALSE(agent.hasPath()) << "re-enabled agents start without a path";
    ASSERT_TRUE(agent.SetDestination(kEast));
    EXPECT_GT(WalkUntilArrived(agent), 0);
}

TEST_F(NavMeshAgentTest, WarpAndOutsideMovesTeleport) {
    Bake();
    NavMeshAgent& agent = Spawn(kWest);
    ASSERT_TRUE(agent.SetDestination(kEast));
    Frames(3);

    // The target floats 0.3 above the ground, so the warp has to bring it down to the surface.
    ASSERT_TRUE(agent.Warp(Vec3(10.0f, 0.3f, -10.0f)));
    EXPECT_FALSE(agent.hasPath()) << "a warp drops the path";
    EXPECT_NEAR(agent.transform().position().x, 10.0f, 1e-3f);
    EXPECT_NEAR(agent.transform().position().y, 0.0f, 0.25f) << "placed on the surface";
    Frames(3);
    EXPECT_NEAR(agent.transform().position().x, 10.0f, 0.05f) << "no path: it stays";

    const Vec3 before = agent.transform().position();
    // The ground ends at 20, so nothing walkable is near this point.
    EXPECT_FALSE(agent.Warp(Vec3(80.0f, 0.0f, 80.0f)));
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_EQ(agent.transform().position(), before) << "a failed warp leaves it where it was";

    // Moving the transform directly: the crowd picks up from there and keeps the destination.
    ASSERT_TRUE(agent.SetDestination(kEast));
    agent.transform().SetPosition(Vec3(12.0f, 0.0f, -6.0f));
    Frames(1);
    // The destination is 6 units ahead along z. Passing -6 shows the walk went on from the new
    // place, and staying below -5.5 shows it took one frame's step (about 0.06 at 3.5 units a
    // second) and not a jump.
    EXPECT_GT(agent.transform().position().z, -6.0f);
    EXPECT_LT(agent.transform().position().z, -5.5f);
    EXPECT_GT(WalkUntilArrived(agent), 0);
}

TEST_F(NavMeshAgentTest, StoppedAgentsHaltAndResumeTheirPath) {
    Bake();
    NavMeshAgent& agent = Spawn(kWest);
    ASSERT_TRUE(agent.SetDestination(kEast));
    Frames(30);
    agent.SetIsStopped(true);
    const Vec3 at = agent.transform().position();
    Frames(30);
    // The position was read just after the stop, so the 0.05 leaves room for braking.
    EXPECT_LT(glm::distance(agent.transform().position(), at), 0.05f);
    EXPECT_TRUE(agent.hasPath()) << "stopping keeps the destination";
    agent.SetIsStopped(false);
    EXPECT_GT(WalkUntilArrived(agent), 0);
    EXPECT_LE(glm::distance(agent.transform().position(), agent.destination()), 0.1f);

    ASSERT_TRUE(agent.SetDestination(kWest));
    Frames(10);
    // Unlike SetIsStopped, this gives up the destination, so there is nothing to resume.
    agent.ResetPath();
    EXPECT_FALSE(agent.hasPath());
    Frames(60);
    EXPECT_LT(glm::length(agent.velocity()), 0.01f) << "without a path it slows to a stop";
}

TEST_F(NavMeshAgentTest, AgentsEnabledBeforeTheBakeArePlacedByIt) {
    NavMeshAgent& early = Spawn(kWest, "Early");
    EXPECT_FALSE(early.isOnNavMesh());
    EXPECT_FALSE(early.SetDestination(kEast));
    // Opened before the second agent is spawned and before the bake, so the warning is caught
    // whichever of the two steps writes it.
    Log::Capture log;
    // 70 units past the edge of the ground, too far for the bake to place it.
    NavMeshAgent& lost = Spawn(Vec3(0.0f, 0.0f, 90.0f), "Lost");
    Bake();
    EXPECT_TRUE(early.isOnNavMesh());
    EXPECT_FALSE(lost.isOnNavMesh());
    EXPECT_TRUE(log.Contains("NavMeshAgent on 'Lost' is not near the navigation mesh"));
    // The destination refused before the bake was not remembered, so it is set again.
    EXPECT_TRUE(early.SetDestination(kEast));
}

TEST_F(NavMeshAgentTest, AFallenBuildingLetsAgentsWalkStraightThrough) {
    Bake();
    ASSERT_TRUE(world().RemoveObstacle(building));
    // Removal only queues the rebuild, and frames carry it out. The loop also ends at its limit,
    // hence the check after it.
    for (int i = 0; i < 60 && !world().IsUpToDate(); ++i) Frames(1);
    ASSERT_TRUE(world().IsUpToDate());
    NavMeshAgent& agent = Spawn(kWest);
    ASSERT_TRUE(agent.SetDestination(kEast));
    Frames(1);
    // The straight 24 units, less the first frame's step, which the tolerance covers.
    EXPECT_NEAR(agent.remainingDistance(), 24.0f, 0.1f);
    bool crossedTheGap = false;
    while (agent.hasPath() && Time::frameCount() < 2000) {
        Frames(1);
        // One frame inside the old footprint is enough, so the result is gathered over the whole
        // walk.
        crossedTheGap |= InsideBuilding(agent.transform().position());
    }
    EXPECT_TRUE(crossedTheGap);
}

TEST_F(NavMeshAgentTest, ABuildingFallingMidWalkDoesNotLoseTheWalker) {
    Bake();
    NavMeshAgent& agent = Spawn(kWest);
    ASSERT_TRUE(agent.SetDestination(kEast));
    // About a second of walking, so the agent is under way when the surface beneath its path is
    // rebuilt.
    Frames(60);  // on its way round, its path running along the building's wall
    ASSERT_TRUE(world().RemoveObstacle(building));
    EXPECT_GT(WalkUntilArrived(agent, false), 0);
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_LE(glm::distance(agent.transform().position(), agent.destination()), 0.1f);
}

TEST_F(NavMeshAgentTest, SettingsReachTheCrowdWhileWalking) {
    Bake();
    NavMeshAgent& agent = Spawn(kWest);
    ASSERT_TRUE(agent.SetDestination(kEast));
    Frames(60);
    // Two seconds cover at most about 7 of the roughly 26 units, so slowing down near the
    // destination cannot disturb the speeds measured here.
    EXPECT_NEAR(glm::length(agent.velocity()), agent.speed(), 0.2f);
    agent.SetSpeed(1.0f);
    Frames(60);
    EXPECT_NEAR(glm::length(agent.velocity()), 1.0f, 0.05f);
    EXPECT_NEAR(glm::length(agent.desiredVelocity()), 1.0f, 0.05f);
}

TEST_F(NavMeshAgentTest, DestroyedAgentsLeaveTheCrowdAtTheEndOfTheFrame) {
    Bake();
    NavMeshAgent& stays = Spawn(kWest, "Stays");
    Spawn(kEast, "Goes");
    ASSERT_EQ(world().CrowdAgentCount(), 2);
    // Relies on the scene listing objects in the order of their creation, which makes the last one
    // "Goes".
    Destroy(*scene().objects().back());
    // Destruction waits for the end of the frame, so the count drops only after one has run.
    Frames(1);
    EXPECT_EQ(world().CrowdAgentCount(), 1);
    ASSERT_TRUE(stays.SetDestination(kEast));
    EXPECT_GT(WalkUntilArrived(stays), 0) << "the one left keeps working after the list was reshuffled";
}

TEST_F(NavMeshAgentTest, TheCrowdHoldsAWholeHordeAndSaysWhenFull) {
    struct Case {
        int capacity;
        int spawned;
        bool reportsFull;
    };
    // The first case needs a default capacity of at least 2000. The second asks for one agent more
    // than fits, so 3 of 4 are placed and the shortage is logged.
    const Case cases[] = {{NavCrowdSettings{}.maxAgents, 2000, false}, {3, 4, true}};
    for (const Case& c : cases) {
        engine.LoadSceneNow("Test");  // a fresh scene, and with it a fresh world
        NavBuildInput input;
        input.AddGroundRect(Vec3(0.0f), Vec2(60.0f));
        input.crowd.maxAgents = c.capacity;
        ASSERT_TRUE(world().Build(input).ok());
        // A new capture per case, so one case's messages cannot answer for the next.
        Log::Capture log;
        int placed = 0;
        // Fills rows of 50, one unit apart. Agent 1999 has column 49 and row 39, so it stands at
        // (24, -11 + 25 = 14), well inside a ground that reaches 30.
        for (int i = 0; i < c.spawned; ++i) {
            placed +=
                Spawn(Vec3(-25.0f + static_cast<float>(i % 50), 0.0f, -25.0f + static_cast<float>(i / 50)))
                    .isOnNavMesh();
        }
        EXPECT_EQ(placed, std::min(c.spawned, c.capacity)) << "capacity " << c.capacity;
        EXPECT_EQ(world().CrowdAgentCount(), placed);
        EXPECT_EQ(log.Contains("raise NavCrowdSettings::maxAgents"), c.reportsFull)
            << "capacity " << c.capacity;
    }
}

TEST_F(NavMeshAgentTest, ALeadingTransformIsFollowedNotOverwritten) {
    Bake();
    NavMeshAgent& vehicle = Spawn(Vec3(-12.0f, 0.5f, -12.0f), "Vehicle");
    // From here on the transform leads and the agent follows it, the reverse of the usual
    // direction.
    vehicle.SetUpdatePosition(false);
    NavMeshAgent& zombie = Spawn(Vec3(-11.0f, 0.0f, -12.0f));
    zombie.SetRadius(0.5f);
    // Moves 0.1 a frame, or 6 units a second, along z = -12. The zombie stands one unit ahead
    // without a destination, so only the push can move it.
    for (int frame = 0; frame < 60; ++frame) {
        const Vec3 rail(-12.0f + frame * 0.1f, 0.5f, -12.0f);
        vehicle.transform().SetPosition(rail);
        Frames(1);
        ASSERT_EQ(vehicle.transform().position(), rail) << "the crowd never writes a leading transform";
    }
    EXPECT_GT(glm::distance(zombie.transform().position(), Vec3(-11.0f, 0.0f, -12.0f)), 0.3f)
        << "the vehicle drove into the zombie, which was pushed aside";

    // Parked, with the zombie pressing on it: the vehicle's agent stays where the vehicle is, so the zombie
    // is kept off its body.
    const Vec3 parked = vehicle.transform().position();
    for (int frame = 0; frame < 120; ++frame) {
        // Aims at the vehicle's own centre, which the zombie can never reach, to keep up the
        // pressure for two seconds.
        zombie.SetDestination(parked);
        Frames(1);
    }
    const Vec3 gap = zombie.transform().position() - parked;
    // Measured in the plane because the vehicle sits 0.5 above the ground. The zombie's radius is
    // 0.5, so a gap over 0.7 means the vehicle's agent takes up room as well.
    EXPECT_GT(std::hypot(gap.x, gap.z), 0.7f);
    const Vec3 drift = vehicle.steeringTarget() - parked;  // without a path: where its agent stands
    EXPECT_LT(std::hypot(drift.x, drift.z), 0.05f) << "the zombie pushed the vehicle's agent off the vehicle";
}

}  // namespace
