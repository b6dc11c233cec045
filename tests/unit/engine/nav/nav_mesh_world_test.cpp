// The baked surface, its queries and run-time obstacles, on a 40x40 ground with one building in the middle.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshWorld.h"

#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Bakes a ground with obstacles and asks the resulting surface for nearest points and paths.
// Obstacles passed to the bake, or added before it, are cut in at once; later changes are queued,
// and FramesUntilUpToDate runs the frames that bring them into the mesh. Until then queries answer
// from the old surface, so tests wait before they compare. Most checks rest on path length: a
// straight line has two corners, and a detour has more corners and is longer.
constexpr float kHalfGround = 20.0f;
const Vec3 kBuildingHalf(4.0f, 2.0f, 4.0f);
// Rebuilding is spread over frames; a change not finished after 60 of them counts as failed.
constexpr int kRebuildFrameLimit = 60;

// Takes the full size, so 2 * 20 gives a ground from -20 to 20 on x and z. It returns a new input
// each time, which callers may change freely.
NavBuildInput Ground() {
    NavBuildInput input;
    input.AddGroundRect(Vec3(0.0f), Vec2(2.0f * kHalfGround));
    return input;
}

bool InsideBuilding(Vec3 p, float margin = 0.0f) {
    return std::abs(p.x) < kBuildingHalf.x + margin && std::abs(p.z) < kBuildingHalf.z + margin;
}

// Adds up the gaps between neighbouring corners. An empty path or a single corner gives 0, since
// the loop starts at the second corner.
float PathLength(const NavMeshPath& path) {
    float d = 0.0f;
    for (size_t i = 1; i < path.corners.size(); ++i) d += glm::distance(path.corners[i - 1], path.corners[i]);
    return d;
}

class NavMeshWorldTest : public ::testing::Test, public testing_support::EngineFixture {
  protected:
    NavMeshWorld& world() { return scene().Service<NavMeshWorld>(); }

    // Uses EXPECT because a gtest ASSERT can only stand in a function returning void. On failure
    // it returns an empty id, which converts to false, so a caller can test it.
    NavObstacleId BakeWithBuilding() {
        NavBuildInput input = Ground();
        input.obstacles.push_back(NavObstacle::Box(Vec3(0.0f, kBuildingHalf.y, 0.0f), kBuildingHalf));
        auto ids = world().Build(input);
        EXPECT_TRUE(ids.ok()) << ids.error();
        return ids.ok() && !ids->empty() ? ids->front() : NavObstacleId{};
    }

    // Frames until every obstacle change reached the mesh; -1 when it never did.
    int FramesUntilUpToDate() {
        // Runs a frame before asking, so success is at least 1 and callers check for more than 0.
        // Calling it with nothing queued also returns 1.
        for (int frame = 1; frame <= kRebuildFrameLimit; ++frame) {
            Frames(1);
            if (world().IsUpToDate()) return frame;
        }
        return -1;
    }
};

TEST_F(NavMeshWorldTest, BakeCutsTheBuildingOutOfTheGround) {
    BakeWithBuilding();
    ASSERT_TRUE(world().IsBuilt());
    EXPECT_TRUE(world().IsUpToDate());
    EXPECT_EQ(world().ObstacleCount(), 1u);

    NavMeshHit hit;
    // From the building's centre the nearest open ground is about 4.5 away: 4 to the wall and 0.5
    // for the agent's radius. A reach of 10 finds it.
    ASSERT_TRUE(world().SamplePosition(Vec3(0.0f), 10.0f, hit));
    EXPECT_TRUE(hit.hit);
    EXPECT_FALSE(InsideBuilding(hit.position)) << hit.position.x << ", " << hit.position.z;
    // The cut is grown by the agent radius (0.5) so centres keep clear of the walls; a cell (0.3) of slack.
    EXPECT_GE(hit.distance, kBuildingHalf.x + 0.5f - 0.3f);
    // The reported distance is the one from the asked point to the returned point.
    EXPECT_NEAR(hit.distance, glm::distance(Vec3(0.0f), hit.position), 1e-4f);

    // The nearest walkable point is farther than a small radius reaches, and nothing is walkable off the
    // ground.
    EXPECT_FALSE(world().SamplePosition(Vec3(0.0f), 2.0f, hit));
    // The same hit held a success a moment ago, so a miss has to clear the flag.
    EXPECT_FALSE(hit.hit);
    // The nearest corner of the ground, (20, 20), is about 56 units away, far beyond the reach of
    // 10.
    EXPECT_FALSE(world().SamplePosition(Vec3(60.0f, 0.0f, 60.0f), 10.0f, hit));

    // On open ground the nearest point is the point itself.
    ASSERT_TRUE(world().SamplePosition(Vec3(10.0f, 0.5f, -10.0f), 2.0f, hit));
    EXPECT_NEAR(hit.position.x, 10.0f, 1e-3f);
    EXPECT_NEAR(hit.position.z, -10.0f, 1e-3f);
    // The point asked for was 0.5 above the ground. Height gets a wider tolerance than x and z
    // because the baked surface follows the ground only approximately.
    EXPECT_NEAR(hit.position.y, 0.0f, 0.25f);
}

TEST_F(NavMeshWorldTest, PathAroundTheBuildingTurnsCornersOutsideIt) {
    BakeWithBuilding();
    NavMeshPath path;
    ASSERT_TRUE(world().CalculatePath(Vec3(-12.0f, 0.0f, 0.0f), Vec3(12.0f, 0.0f, 0.0f), path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    // Start, at least one turn, and end.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(path.corners.front().x, -12.0f, 1e-3f);
    EXPECT_NEAR(path.corners.back().x, 12.0f, 1e-3f);
    for (const Vec3& c : path.corners) EXPECT_FALSE(InsideBuilding(c)) << c.x << ", " << c.z;
    EXPECT_GT(PathLength(path), 24.0f);
}

TEST_F(NavMeshWorldTest, RemovingTheBuildingOpensAStraightPathOnceRebuilt) {
    const NavObstacleId building = BakeWithBuilding();
    ASSERT_TRUE(building);
    ASSERT_TRUE(world().RemoveObstacle(building));
    // The first removal has used up the id, so the second returns false and changes nothing.
    EXPECT_FALSE(world().RemoveObstacle(building)) << "a removed id stays harmless";
    EXPECT_FALSE(world().IsUpToDate()) << "the rebuild happens over the next frames, not inside the call";

    NavMeshPath path;
    ASSERT_TRUE(world().CalculatePath(Vec3(-12.0f, 0.0f, 0.0f), Vec3(12.0f, 0.0f, 0.0f), path));
    EXPECT_GE(path.corners.size(), 3u) << "until rebuilt the old surface stands";

    EXPECT_GT(FramesUntilUpToDate(), 0);
    ASSERT_TRUE(world().CalculatePath(Vec3(-12.0f, 0.0f, 0.0f), Vec3(12.0f, 0.0f, 0.0f), path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    // Only start and end remain, so nothing is left to turn around.
    EXPECT_EQ(path.corners.size(), 2u);
    EXPECT_NEAR(PathLength(path), 24.0f, 0.01f);
    NavMeshHit hit;
    // With the building in place the nearest ground was over 4 units away, so a reach of 0.5 can
    // succeed only once the hole is filled.
    EXPECT_TRUE(world().SamplePosition(Vec3(0.0f), 0.5f, hit)) << "the building's ground is walkable now";
}

TEST_F(NavMeshWorldTest, ObstaclesAddedAtRunTimeOrBeforeTheBakeBlockTheWay) {
    // Before the bake: cut in by the bake itself.
    world().AddObstacle(NavObstacle::Cylinder(Vec3(10.0f, 0.0f, 10.0f), 2.0f, 3.0f));
    BakeWithBuilding();
    // No frame has run since the bake, so the cylinder was cut in by the bake and not queued
    // behind it.
    EXPECT_TRUE(world().IsUpToDate());
    EXPECT_EQ(world().ObstacleCount(), 2u);
    NavMeshHit hit;
    // The cylinder's radius is 2, so a reach of 1 from its centre stays inside the cut.
    EXPECT_FALSE(world().SamplePosition(Vec3(10.0f, 0.0f, 10.0f), 1.0f, hit));

    // At run time: a wall across the ground with a gap at the far side.
    const NavObstacleId wall =
        world().AddObstacle(NavObstacle::Box(Vec3(-12.0f, 1.0f, 0.0f), Vec3(1.0f, 1.0f, 17.0f)));
    EXPECT_FALSE(world().IsUpToDate());
    EXPECT_GT(FramesUntilUpToDate(), 0);
    NavMeshPath path;
    // The wall covers z from -17 to 17 and leaves 3 units free at each end. Going out to an end
    // and back takes at least 34 units, against 12 straight across.
    ASSERT_TRUE(world().CalculatePath(Vec3(-18.0f, 0.0f, 0.0f), Vec3(-6.0f, 0.0f, 0.0f), path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    EXPECT_GT(PathLength(path), 30.0f) << "the way leads round the wall's end";

    // Removed before the cache ever saw it: nothing to rebuild.
    const NavObstacleId passing =
        world().AddObstacle(NavObstacle::Box(Vec3(15.0f, 1.0f, -15.0f), Vec3(1.0f)));
    // No frame has run since it was added, yet its id is already valid and can be removed.
    EXPECT_TRUE(world().RemoveObstacle(passing));
    EXPECT_TRUE(world().RemoveObstacle(wall));
    // It is the wall's removal that needs these frames.
    EXPECT_GT(FramesUntilUpToDate(), 0);
    ASSERT_TRUE(world().CalculatePath(Vec3(-18.0f, 0.0f, 0.0f), Vec3(-6.0f, 0.0f, 0.0f), path));
    EXPECT_NEAR(PathLength(path), 12.0f, 0.01f);
}

TEST_F(NavMeshWorldTest, PathToAnUnreachablePointIsPartialAndEndsNearest) {
    // A closed ring of walls around the far corner.
    NavBuildInput input = Ground();
    // The first wall spans x 0 to 20 at z = 5, the second z 5 to 20 at x = 5. They meet at (5, 5),
    // and the edges of the ground close the other two sides of the corner.
    input.obstacles = {NavObstacle::Box(Vec3(10.0f, 1.0f, 5.0f), Vec3(10.0f, 1.0f, 0.5f)),
                       NavObstacle::Box(Vec3(5.0f, 1.0f, 12.5f), Vec3(0.5f, 1.0f, 7.5f))};
    ASSERT_TRUE(world().Build(input).ok());
    NavMeshPath path;
    // A partial path still returns true, so callers have to read the status to know whether the
    // target was reached.
    ASSERT_TRUE(world().CalculatePath(Vec3(-10.0f, 0.0f, -10.0f), Vec3(15.0f, 0.0f, 15.0f), path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Partial);
    ASSERT_FALSE(path.corners.empty());
    const Vec3 end = path.corners.back();
    // The closed corner has both x and z above 5, so one of them below 5 is enough to be outside.
    EXPECT_TRUE(end.x < 5.0f || end.z < 5.0f)
        << "the path stays outside the ring: " << end.x << ", " << end.z;

    // The start is 80 units off the ground. The path object still holds the earlier result, so the
    // failed call must empty it as well as set the status.
    EXPECT_FALSE(world().CalculatePath(Vec3(-100.0f, 0.0f, 0.0f), Vec3(0.0f, 0.0f, 12.0f), path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Invalid);
    EXPECT_TRUE(path.corners.empty());
}

// The static calls take no world. They must find the one this fixture bakes, and they simply fail
// while it has no bake.
TEST_F(NavMeshWorldTest, StaticQueriesUseTheLoadedScene) {
    NavMeshHit hit;
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::SamplePosition(Vec3(0.0f), 5.0f, hit)) << "no bake yet";
    BakeWithBuilding();
    EXPECT_TRUE(NavMesh::SamplePosition(Vec3(0.0f), 10.0f, hit));
    EXPECT_FALSE(InsideBuilding(hit.position));
    EXPECT_TRUE(NavMesh::CalculatePath(Vec3(-12.0f, 0.0f, 0.0f), Vec3(12.0f, 0.0f, 0.0f), path));
    EXPECT_GE(path.corners.size(), 3u);
}

// One way to break an otherwise good input. The plain function pointer accepts only lambdas
// without captures.
struct BadInput {
    const char* name;
    void (*spoil)(NavBuildInput&);
    const char* message;  // part of the error
};

TEST_F(NavMeshWorldTest, BadInputIsRefusedWithAMessageAndKeepsTheEarlierBake) {
    BakeWithBuilding();
    // Each entry spoils one thing, so its message can come from that check alone. Index 4, for
    // example, belongs to triangle 4 / 3 = 1, the second one, and that is the number the error has
    // to give.
    const BadInput cases[] = {
        {"no ground", [](NavBuildInput& in) { in.indices.clear(); }, "whole triangles"},
        {"broken triangle", [](NavBuildInput& in) { in.indices.pop_back(); }, "whole triangles"},
        {"index out of range", [](NavBuildInput& in) { in.indices[4] = 99; }, "triangle 1 uses vertex 99"},
        {"not finite", [](NavBuildInput& in) { in.vertices[2].y = NAN; }, "vertex 2 is not a finite point"},
        {"only walls",
         [](NavBuildInput& in) {
             // These points share z = 0, so the triangle stands upright. Its indices are in order,
             // which takes it past the index checks to the one on walkable slope.
             in.vertices = {Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(0, 1, 0)};
             in.indices = {0, 1, 2};
         },
         "none of the 1 ground triangles"},
        {"zero cell", [](NavBuildInput& in) { in.settings.cellSize = 0.0f; }, "cell size"},
        {"huge tiles", [](NavBuildInput& in) { in.settings.tileSizeCells = 400; }, "tile size 400"},
        {"no crowd", [](NavBuildInput& in) { in.crowd.maxAgents = 0; }, "at least one agent"},
    };
    for (const BadInput& c : cases) {
        // A new ground for each case, so the damage does not add up.
        NavBuildInput input = Ground();
        c.spoil(input);
        auto result = world().Build(input);
        // An ASSERT, because the lines below read the error, which exists only when the bake
        // failed.
        ASSERT_FALSE(result.ok()) << c.name;
        EXPECT_NE(result.error().find(c.message), std::string::npos) << c.name << ": " << result.error();
        EXPECT_NE(result.error().find("navigation bake"), std::string::npos) << c.name;
    }
    NavMeshPath path;
    EXPECT_TRUE(world().CalculatePath(Vec3(-12.0f, 0.0f, 0.0f), Vec3(12.0f, 0.0f, 0.0f), path));
    EXPECT_GE(path.corners.size(), 3u) << "the earlier bake, building included, still answers";
}

TEST_F(NavMeshWorldTest, TooManyObstaclesAreReportedNotLostSilently) {
    NavBuildInput input = Ground();
    input.settings.maxObstacles = 2;
    for (int i = 0; i < 3; ++i) {
        // Boxes at x = -15, -9 and -3, each 2 wide, so they never touch and need a place each.
        // With room for two, the third is the one too many.
        input.obstacles.push_back(NavObstacle::Box(Vec3(-15.0f + 6.0f * i, 1.0f, 15.0f), Vec3(1.0f)));
    }
    Log::Capture log;
    // Running out of room does not fail the bake; the log and the count of 2 are the signs of it.
    ASSERT_TRUE(world().Build(input).ok());
    EXPECT_TRUE(log.Contains("raise NavBuildSettings::maxObstacles"));
    EXPECT_EQ(world().ObstacleCount(), 2u);
}

// A wall left of the building: its component cuts the box where the object stands and as it is turned,
// and disabling or destroying it opens the ground again.
TEST_F(NavMeshWorldTest, AnObstacleComponentCutsItsTurnedBoxWhileEnabled) {
    BakeWithBuilding();
    GameObject& object = scene().CreateObject("Wall");
    object.transform().SetPosition(Vec3(-12.0f, 1.0f, -3.0f));
    // 17 long along the object's own z, its centre 3 ahead of the object.
    auto& wall = object.AddComponent<NavMeshObstacle>(Vec3(2.0f, 2.0f, 17.0f), Vec3(0.0f, 0.0f, 3.0f));
    EXPECT_TRUE(wall.IsCut());
    const NavObstacle box = wall.WorldBox();
    // The object stands at z = -3 and the offset adds 3, so the box is centred on z = 0.
    EXPECT_NEAR(glm::distance(box.center, Vec3(-12.0f, 1.0f, 0.0f)), 0.0f, 1e-4f);
    // The component takes full sizes while NavObstacle keeps halves: 17 becomes 8.5.
    EXPECT_NEAR(glm::distance(box.halfExtents, Vec3(1.0f, 1.0f, 8.5f)), 0.0f, 1e-4f);
    EXPECT_GT(FramesUntilUpToDate(), 0);
    NavMeshPath path;
    ASSERT_TRUE(world().CalculatePath(Vec3(-18.0f, 0.0f, 0.0f), Vec3(-6.0f, 0.0f, 0.0f), path));
    // The box reaches z = 8.5 on both sides, so going out and back takes 17 units at the very
    // least, against 12 straight across.
    EXPECT_GT(PathLength(path), 16.0f) << "the way leads round the wall's end";

    wall.SetEnabled(false);
    EXPECT_FALSE(wall.IsCut());
    EXPECT_GT(FramesUntilUpToDate(), 0);
    ASSERT_TRUE(world().CalculatePath(Vec3(-18.0f, 0.0f, 0.0f), Vec3(-6.0f, 0.0f, 0.0f), path));
    EXPECT_NEAR(PathLength(path), 12.0f, 0.01f);

    // Turned a quarter, the same box lies across the world's x instead; destroying it opens the ground.
    object.transform().SetRotation(Euler(0.0f, 90.0f, 0.0f));
    // The turn was made while the component was off, so enabling it has to read the object's
    // present rotation.
    wall.SetEnabled(true);
    // A box looks the same after half a turn, so yaw is compared modulo 180: 90, -90 and 270 all
    // pass.
    EXPECT_NEAR(std::abs(std::remainder(wall.WorldBox().yawDegrees, 180.0f)), 90.0f, 1e-3f);
    EXPECT_GT(FramesUntilUpToDate(), 0);
    NavMeshHit hit;
    // Turned, the offset of 3 points along world x, which puts the centre at (-9, -3) and the box
    // over x from -17.5 to -0.5. Unturned it would cover only x from -13 to -11 and leave this
    // point open.
    EXPECT_FALSE(world().SamplePosition(Vec3(-9.0f, 0.0f, -3.0f), 0.5f, hit)) << "cut along the world's x";
    const size_t obstacles = world().ObstacleCount();
    Destroy(object);
    // The object goes at the end of the frame, and its obstacle with it; the mesh itself needs the
    // further frames awaited below.
    Frames(1);
    EXPECT_EQ(world().ObstacleCount(), obstacles - 1);
    EXPECT_GT(FramesUntilUpToDate(), 0);
    EXPECT_TRUE(world().SamplePosition(Vec3(-9.0f, 0.0f, -3.0f), 0.5f, hit));
}

// The tile cache keeps an obstacle in at most 8 tiles; one wider than that must say so, not open holes
// silently when a neighbouring change rebuilds its tiles.
TEST_F(NavMeshWorldTest, AnObstacleSpanningMoreTilesThanTheCacheKeepsIsReported) {
    BakeWithBuilding();
    Log::Capture log;
    world().AddObstacle(NavObstacle::Box(Vec3(10.0f, 1.0f, 10.0f), Vec3(2.0f, 1.0f, 2.0f)));
    // The log is read only after the rebuild is through, so a message written during it is not
    // missed.
    EXPECT_GT(FramesUntilUpToDate(), 0);
    EXPECT_FALSE(log.Contains("tileSizeCells")) << "a small box fits";
    // 36 units wide on a ground of 40, so it touches far more tiles than the small box. The same
    // capture is still open, which is why the small box had to be checked first.
    world().AddObstacle(NavObstacle::Box(Vec3(0.0f, 1.0f, 0.0f), Vec3(18.0f, 1.0f, 18.0f)));
    EXPECT_GT(FramesUntilUpToDate(), 0);
    EXPECT_TRUE(log.Contains("tileSizeCells"));
}

}  // namespace
