// Bézier and vertex paths: arc length, points and rotations by time and distance, ends of the path.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/path/BezierPath.h"
#include "engine/path/PathCreator.h"
#include "engine/path/VertexPath.h"

#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Builds curves from anchors or explicit control points, samples them into vertex paths and
// compares points, directions and rotations with values worked out by hand. A BezierPath holds the
// shape, and a VertexPath made from it answers by time (0 to 1) or by distance along the curve.
// PathCreator gives the same answers in world space, moved and turned with its object. Most
// expected values come from a straight 10-unit line, where time t lies at z = 10 * t.
constexpr float kNear = 1e-3f;

// Compares by distance, so the tolerance is a radius around the expected point and not a limit per
// axis.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = kNear) {
    EXPECT_NEAR(glm::distance(actual, expected), 0.0f, tolerance)
        << actual.x << "," << actual.y << "," << actual.z;
}

VertexPath StraightLine() {
    const std::vector<Vec3> anchors = {{0, 0, 0}, {0, 0, 10}};
    return VertexPath(BezierPath::FromAnchors(anchors));
}

TEST(PathTest, StraightLineLengthAndPoints) {
    // Runs along +Z, so z is the distance travelled.
    const VertexPath path = StraightLine();
    EXPECT_NEAR(path.length(), 10.0f, kNear);
    ExpectNear(path.GetPointAtTime(0.0f, EndOfPathInstruction::Stop), {0, 0, 0});
    ExpectNear(path.GetPointAtTime(0.5f, EndOfPathInstruction::Stop), {0, 0, 5});
    ExpectNear(path.GetPointAtTime(1.0f, EndOfPathInstruction::Stop), {0, 0, 10});
    ExpectNear(path.GetPointAtDistance(2.5f), {0, 0, 2.5f});
    // Evenly spaced by arc length, though a Bézier's own parameter is not.
    for (size_t i = 1; i < path.NumPoints(); ++i) {
        // N points have N - 1 gaps between them, and each must be an equal share of the length.
        EXPECT_NEAR(glm::distance(path.GetPoint(i), path.GetPoint(i - 1)),
                    path.length() / (path.NumPoints() - 1), kNear);
    }
}

// A path across the whole city at the default spacing would want tens of millions of vertices and
// gigabytes; past a million it is sampled more coarsely and still runs end to end.
TEST(PathTest, AVeryLongPathIsSampledCoarselyRatherThanWithoutLimit) {
    const std::vector<Vec3> anchors = {
        {-2000, 0, -2000}, {2000, 0, 2000}, {-2000, 0, 2000}, {2000, 0, -2000}};
    const VertexPath path(BezierPath::FromAnchors(anchors), 0.001f);
    // The straight lines between the anchors already add up to 5657 + 4000 + 5657 = 15314, and a
    // curve through them cannot be shorter.
    EXPECT_GT(path.length(), 15000.0f);
    EXPECT_LE(path.NumPoints(), size_t{1} << 20);
    // With at most 1048576 points over more than 15000 units, the spacing has to grow to about
    // 0.014 or more.
    EXPECT_GT(path.spacing(), 0.001f);
    ExpectNear(path.GetPointAtTime(0.0f, EndOfPathInstruction::Stop), anchors.front(), 0.05f);
    ExpectNear(path.GetPointAtTime(1.0f, EndOfPathInstruction::Stop), anchors.back(), 0.05f);
}

TEST(PathTest, EndOfPathInstructionTable) {
    struct Case {
        float t;
        EndOfPathInstruction end;
        float z;  // along the 10-unit line
    };
    using E = EndOfPathInstruction;
    // Loop keeps the fraction, so -0.25 becomes 0.75. Reverse runs back and forth: 1.25 is 0.25
    // back from the end, giving 0.75, and 2.25 is on its way out again at 0.25. Stop clamps to the
    // ends. Reverse at exactly 1 is the turning point and gives 10, not 0.
    const std::vector<Case> cases = {
        {0.25f, E::Loop, 2.5f},     {1.25f, E::Loop, 2.5f},    {-0.25f, E::Loop, 7.5f},
        {0.25f, E::Reverse, 2.5f},  {1.25f, E::Reverse, 7.5f}, {2.25f, E::Reverse, 2.5f},
        {-0.25f, E::Reverse, 2.5f}, {1.0f, E::Reverse, 10.0f}, {0.25f, E::Stop, 2.5f},
        {1.25f, E::Stop, 10.0f},    {-0.25f, E::Stop, 0.0f},
    };
    const VertexPath path = StraightLine();
    for (const Case& c : cases) {
        ExpectNear(path.GetPointAtTime(c.t, c.end), {0, 0, c.z});
        // The line is 10 long, so t * 10 is the same place by distance and must follow the same
        // rules.
        ExpectNear(path.GetPointAtDistance(c.t * 10.0f, c.end), {0, 0, c.z});
    }
}

TEST(PathTest, RotationLooksAlongTheDirectionWithUpKept) {
    // One cubic bend in the ground plane: leaves along +Z, arrives along +X.
    auto bend = BezierPath::FromPoints({{0, 0, 0}, {0, 0, 10}, {10, 0, 20}, {20, 0, 20}}, false);
    ASSERT_TRUE(bend.ok());
    const VertexPath path(bend.value(), 0.05f);
    for (float t : {0.0f, 0.3f, 0.5f, 0.8f, 1.0f}) {
        const Quat r = path.GetRotationAtTime(t, EndOfPathInstruction::Stop);
        const Vec3 dir = path.GetDirectionAtTime(t, EndOfPathInstruction::Stop);
        ExpectNear(r * kForward, dir);
        // The bend stays in the ground plane, so turning to face along it must not tilt the up
        // axis.
        ExpectNear(r * kUp, kUp);
        // The direction points to where the path goes next.
        const Vec3 ahead = path.GetPointAtTime(t + 0.01f, EndOfPathInstruction::Stop) -
                           path.GetPointAtTime(t - 0.01f, EndOfPathInstruction::Stop);
        // At the ends Stop clamps one of the two samples, so the difference there covers half the
        // span but still points along the path. 0.999 allows about 2.5 degrees.
        EXPECT_GT(glm::dot(glm::normalize(ahead), dir), 0.999f) << t;
    }
    ExpectNear(path.GetDirectionAtTime(0.0f), kForward);
    // The last control point before the end is (10, 0, 20), so the curve arrives along +X. Stop
    // keeps time 1 at the end of the path.
    ExpectNear(path.GetDirectionAtTime(1.0f, EndOfPathInstruction::Stop), kRight);
    ExpectNear(path.GetPointAtTime(1.0f, EndOfPathInstruction::Stop), {20, 0, 20});
}

TEST(PathTest, SmoothThroughEveryAnchorAndClosedPathsWrap) {
    const std::vector<Vec3> square = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    const BezierPath bezier = BezierPath::FromAnchors(square, true);
    // A closed path has one segment per anchor, the last leading back to the first; an open one
    // through four anchors would have three.
    EXPECT_EQ(bezier.NumSegments(), 4u);
    EXPECT_EQ(bezier.NumAnchors(), 4u);
    const VertexPath path(bezier);
    // The closest point is found on the sampled path, which may cut slightly past an anchor, hence
    // the wider tolerance.
    for (const Vec3& a : square) EXPECT_LT(glm::distance(path.GetClosestPointOnPath(a), a), 0.05f);
    ExpectNear(path.GetPointAtTime(1.0f, EndOfPathInstruction::Stop), square[0]);
    // Through the seam the direction does not jump.
    EXPECT_GT(glm::dot(path.GetDirectionAtTime(0.999f), path.GetDirectionAtTime(0.001f)), 0.99f);
}

TEST(PathTest, ClosestTimeOnPath) {
    const VertexPath path = StraightLine();
    // The nearest point to (3, 1, 4) is z = 4, which is 0.4 of the line. The two calls below lie
    // beyond the ends and give the ends themselves.
    EXPECT_NEAR(path.GetClosestTimeOnPath({3, 1, 4}), 0.4f, kNear);
    EXPECT_NEAR(path.GetClosestDistanceAlongPath({0, 0, -5}), 0.0f, kNear);
    EXPECT_NEAR(path.GetClosestTimeOnPath({0, 0, 50}), 1.0f, kNear);
}

TEST(PathTest, ExplicitPointsAreCheckedWithAMessage) {
    struct Case {
        size_t count;
        bool closed;
        bool ok;
    };
    // An open path needs one point more than a multiple of three (4, 7), a closed one a multiple
    // of three (6). One point open and none closed fit that pattern but hold no segment, so they
    // are refused.
    const std::vector<Case> cases = {{4, false, true}, {7, false, true}, {5, false, false}, {1, false, false},
                                     {6, true, true},  {4, true, false}, {0, true, false}};
    for (const Case& c : cases) {
        auto result =
            BezierPath::FromPoints(std::vector<Vec3>(c.count, Vec3(0.0f)), c.closed, "level.json /paths/0");
        EXPECT_EQ(result.ok(), c.ok) << c.count << (c.closed ? " closed" : " open");
        if (!result.ok()) {
            // The label passed in has to come back in the error, so whoever reads it can find the
            // path at fault.
            EXPECT_NE(result.error().find("level.json /paths/0"), std::string::npos);
        }
    }
    // Controls on the line: exactly the straight segment.
    auto line = BezierPath::FromPoints({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}}, false);
    ASSERT_TRUE(line.ok());
    EXPECT_NEAR(VertexPath(line.value()).length(), 3.0f, kNear);
}

class PathCreatorTest : public ::testing::Test, public testing_support::EngineFixture {};

TEST_F(PathCreatorTest, WorldResultsFollowTheObject) {
    GameObject& go = scene().CreateObject("path");
    const std::vector<Vec3> anchors = {{0, 0, 0}, {0, 0, 10}};
    // The component is added while the object is still at the origin, so the results below are
    // right only if they use the transform as it stands when asked.
    auto& creator = go.AddComponent<PathCreator>(BezierPath::FromAnchors(anchors));
    go.transform().SetPosition({5, 0, 0});
    go.transform().SetRotation(Euler(0, 90, 0));  // local +Z is world +X

    // Half way is local (0, 0, 5), which turns into (5, 0, 0) and moves by 5 to x = 10.
    ExpectNear(creator.GetPointAtTime(0.5f), {10, 0, 0});
    ExpectNear(creator.GetPointAtDistance(10.0f, EndOfPathInstruction::Stop), {15, 0, 0});
    // A direction is turned with the object but not shifted by its position.
    ExpectNear(creator.GetDirectionAtTime(0.5f), kRight);
    ExpectNear(creator.GetRotationAtTime(0.5f) * kForward, kRight);
    // The path starts at x = 5, so x = 12 lies 7 along it. The height of 3 is off to the side and
    // does not count.
    EXPECT_NEAR(creator.GetClosestDistanceAlongPath({12, 3, 0}), 7.0f, kNear);
}

}  // namespace
