// The exact shape tests every trigger, overlap query and ray relies on.
#include "engine/physics/Shapes.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Checks shape geometry directly, with no scene or engine: overlap between pairs, rays against
// single shapes, bounds, and the placing of local shapes by a matrix. Small builders make spheres,
// upright capsules and yawed boxes, which the two tables combine into rows with a known answer.
// The placement test differs in kind: it sweeps many matrices and demands bit-equal results, where
// the ray and bounds checks allow a small tolerance.
WorldShape Sphere(Vec3 c, float r) {
    return WorldShape::Sphere(c, r);
}
// Upright capsule: segment from y = c.y - half to c.y + half.
WorldShape Capsule(Vec3 c, float half, float r) {
    return WorldShape::Capsule(c - Vec3(0, half, 0), c + Vec3(0, half, 0), r);
}
// The box takes half extents, so {1, 1, 1} is a cube with sides of 2. Yaw turns it about its own
// centre.
WorldShape Box(Vec3 c, Vec3 he, float yawDegrees = 0.0f) {
    return WorldShape::Box(c, he, Euler(0, yawDegrees, 0));
}

struct OverlapCase {
    std::string name;
    WorldShape a;
    WorldShape b;
    bool overlap;
};

TEST(ShapesTest, OverlapTable) {
    // Many rows sit close to the limit, and exact touching counts as overlap. Off the box corner
    // the gap is 0.4 on each axis, 0.69 in all, so a radius of 0.5 misses. Beside the box edge it
    // is 0.3 on two axes, about 0.424, which lies between the radii 0.4 and 0.45 of the two edge
    // rows. A unit box turned by 45 degrees reaches 1.414 along X, so from 2.3 it gets to 0.886
    // and cuts into the box that ends at 1.
    const std::vector<OverlapCase> cases = {
        {"sphere-sphere apart", Sphere({0, 0, 0}, 1), Sphere({2.1f, 0, 0}, 1), false},
        {"sphere-sphere touching", Sphere({0, 0, 0}, 1), Sphere({2, 0, 0}, 1), true},
        {"sphere beside capsule side", Sphere({1.4f, 0, 0}, 0.5f), Capsule({0, 0, 0}, 1, 1), true},
        {"sphere above capsule cap misses", Sphere({0, 2.6f, 0}, 0.5f), Capsule({0, 0, 0}, 1, 1), false},
        {"sphere above capsule cap hits", Sphere({0, 2.4f, 0}, 0.5f), Capsule({0, 0, 0}, 1, 1), true},
        {"sphere near box face", Sphere({1.4f, 0, 0}, 0.5f), Box({0, 0, 0}, {1, 1, 1}), true},
        {"sphere off box corner", Sphere({1.4f, 1.4f, 1.4f}, 0.5f), Box({0, 0, 0}, {1, 1, 1}), false},
        {"sphere at rotated box corner", Sphere({1.5f, 0, 0}, 0.2f), Box({0, 0, 0}, {1, 1, 1}, 45), true},
        {"capsules crossing", WorldShape::Capsule({-2, 0, 0}, {2, 0, 0}, 0.1f),
         WorldShape::Capsule({0, -2, 0.15f}, {0, 2, 0.15f}, 0.1f), true},
        {"capsules parallel apart", Capsule({0, 0, 0}, 1, 0.5f), Capsule({1.1f, 0, 0}, 1, 0.5f), false},
        {"capsule through box, ends outside", WorldShape::Capsule({-5, 0, 0}, {5, 0, 0}, 0.1f),
         Box({0, 0, 0}, {1, 1, 1}), true},
        {"capsule along box edge", WorldShape::Capsule({1.3f, -5, 1.3f}, {1.3f, 5, 1.3f}, 0.45f),
         Box({0, 0, 0}, {1, 1, 1}), true},
        {"capsule past box edge", WorldShape::Capsule({1.3f, -5, 1.3f}, {1.3f, 5, 1.3f}, 0.4f),
         Box({0, 0, 0}, {1, 1, 1}), false},
        {"capsule with an end inside a turned box", WorldShape::Capsule({0.5f, 0, 0}, {0.5f, 3, 0}, 0.3f),
         Box({0, 0, 0}, {1, 1, 1}, 30), true},
        {"capsule in a turned box's bounds, clear of the box", Capsule({1.5f, 0, 1.5f}, 1, 0.1f),
         Box({0, 0, 0}, {2, 1, 0.5f}, 45), false},
        {"capsule beside a box face, within its radius", Capsule({1.25f, 0, 0}, 0.5f, 0.3f),
         Box({0, 0, 0}, {1, 1, 1}), true},
        {"capsule beside a box face, a hair past its radius", Capsule({1.3001f, 0, 0}, 0.5f, 0.3f),
         Box({0, 0, 0}, {1, 1, 1}), false},
        {"capsule over a box face, well past its radius", Capsule({1.5f, 0, 0}, 0.5f, 0.3f),
         Box({0, 0, 0}, {1, 1, 1}), false},
        {"boxes apart", Box({0, 0, 0}, {1, 1, 1}), Box({2.1f, 0, 0}, {1, 1, 1}), false},
        {"rotated box reaches", Box({0, 0, 0}, {1, 1, 1}), Box({2.3f, 0, 0}, {1, 1, 1}, 45), true},
        {"rotated boxes miss diagonally", Box({0, 0, 0}, {1, 1, 1}, 45), Box({2.2f, 0, 2.2f}, {1, 1, 1}, 45),
         false},
    };
    for (const OverlapCase& c : cases) {
        EXPECT_EQ(ShapesOverlap(c.a, c.b), c.overlap) << c.name;
        // The answer must not depend on which shape is passed first, so mixed pairs such as sphere
        // and box are tried both ways round.
        EXPECT_EQ(ShapesOverlap(c.b, c.a), c.overlap) << c.name << " (swapped)";
    }
}

struct RayCase {
    std::string name;
    WorldShape shape;
    Vec3 origin;
    Vec3 direction;
    bool hit;
    // Distance and normal are compared only in rows that expect a hit; the others just fill the
    // fields.
    float distance;
    Vec3 normal;
};

TEST(ShapesTest, RayTable) {
    // A ray that starts inside a shape counts as a miss for all three kinds. For the cap seen from
    // above, the segment ends at y 1 and the radius adds 0.5, so a ray from y 5 travels 3.5. The
    // sphere at z 50 is in line with the ray but beyond the 20 allowed.
    const std::vector<RayCase> cases = {
        {"sphere front", Sphere({0, 0, 5}, 1), {0, 0, 0}, kForward, true, 4, {0, 0, -1}},
        {"sphere behind", Sphere({0, 0, -5}, 1), {0, 0, 0}, kForward, false, 0, {}},
        {"sphere from inside", Sphere({0, 0, 0}, 1), {0, 0, 0}, kForward, false, 0, {}},
        {"sphere beyond reach", Sphere({0, 0, 50}, 1), {0, 0, 0}, kForward, false, 0, {}},
        {"capsule side", Capsule({0, 0, 5}, 1, 0.5f), {0, 0.5f, 0}, kForward, true, 4.5f, {0, 0, -1}},
        {"capsule cap from above", Capsule({0, 0, 0}, 1, 0.5f), {0, 5, 0}, -kUp, true, 3.5f, {0, 1, 0}},
        {"capsule from inside", Capsule({0, 0, 0}, 1, 0.5f), {0, 1, 0}, kForward, false, 0, {}},
        {"box face", Box({0, 0, 5}, {1, 1, 1}), {0, 0, 0}, kForward, true, 4, {0, 0, -1}},
        {"box side face", Box({5, 0, 0}, {1, 1, 1}), {0, 0.5f, 0}, kRight, true, 4, {-1, 0, 0}},
        {"box grazing past", Box({0, 0, 5}, {1, 1, 1}), {1.5f, 0, 0}, kForward, false, 0, {}},
        {"box from inside", Box({0, 0, 0}, {1, 1, 1}), {0, 0, 0}, kForward, false, 0, {}},
    };
    constexpr float kMaxDistance = 20.0f;
    for (const RayCase& c : cases) {
        // Starts at a value that no expected hit has, so a hit that failed to write its distance
        // would show up.
        float distance = -1.0f;
        Vec3 normal{0.0f};
        const bool hit = RayShape(c.shape, c.origin, c.direction, kMaxDistance, distance, normal);
        ASSERT_EQ(hit, c.hit) << c.name;
        if (!hit) continue;
        EXPECT_NEAR(distance, c.distance, 1e-4f) << c.name;
        // The length of the difference checks all three components of the normal at once.
        EXPECT_NEAR(glm::distance(normal, c.normal), 0.0f, 1e-4f) << c.name;
    }
}

TEST(ShapesTest, BoundsCoverRotatedBoxAndCapsule) {
    const Bounds box = Box({0, 0, 0}, {1, 1, 1}, 45).ComputeBounds();
    // The corner of the turned unit box points along X, at sqrt(1 + 1) from the centre. Yaw leaves
    // the height alone, so the top stays at 1.
    EXPECT_NEAR(box.max.x, std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(box.max.y, 1.0f, 1e-5f);
    // The segment runs from y 0.5 to 1.5, and the radius of 0.5 extends it to 0 and 2.
    const Bounds capsule = Capsule({0, 1, 0}, 0.5f, 0.5f).ComputeBounds();
    EXPECT_NEAR(capsule.min.y, 0.0f, 1e-5f);
    EXPECT_NEAR(capsule.max.y, 2.0f, 1e-5f);
    EXPECT_NEAR(capsule.max.x, 0.5f, 1e-5f);
}

// A placement's axes are its matrix's columns divided by their lengths, to the last bit: a turn
// without scale takes a shortcut that must give exactly that, and the box worked out on the way must
// be the one the placed shape gives.
TEST(ShapesTest, PlacementIsExactUnderTurnAndScale) {
    const std::vector<LocalShape> shapes = {
        {ShapeKind::Sphere, 1, {0.0f, 1.6f, 0.0f}, {0.25f, 0.0f, 0.0f}},
        {ShapeKind::Capsule, 1, {0.0f, 0.9f, 0.0f}, {0.4f, 1.8f, 0.0f}},
        {ShapeKind::Capsule, 0, {0.2f, 0.0f, 0.0f}, {0.3f, 2.0f, 0.0f}},
        {ShapeKind::Box, 1, {0.0f, 0.8f, 1.0f}, {1.6f, 1.6f, 5.0f}},
    };
    // Without scale a turn can take the shortcut. The uniform and the uneven scale stretch the
    // columns, so their lengths have to be divided out.
    const std::vector<Vec3> scales = {Vec3(1.0f), Vec3(2.0f), {1.0f, 3.0f, 0.5f}};
    int shortcuts = 0;
    int placements = 0;
    for (const Vec3 scale : scales) {
        // The small step gives over 900 turns for each scale. Pitch follows at 0.3 of the yaw, so
        // the axes tilt as well as spin and rounding varies from one matrix to the next.
        for (float degrees = -180.0f; degrees < 180.0f; degrees += 0.37f) {
            const Mat4 m = glm::translate(Mat4(1.0f), Vec3(3.0f, -1.0f, 7.0f)) *
                           glm::mat4_cast(Euler(degrees * 0.3f, degrees, 0.0f)) *
                           glm::scale(Mat4(1.0f), scale);
            bool unit = true;
            Vec3 axes[3];
            for (int i = 0; i < 3; ++i) {
                const Vec3 c(m[i]);
                const float length = std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z);
                // The comparison with 1 is exact on purpose. Rounding can leave a pure turn's
                // column slightly off unit length, and one such column is enough to count the
                // matrix as not unit.
                unit = unit && length == 1.0f;
                axes[i] = c / length;
            }
            shortcuts += unit ? 1 : 0;
            ++placements;
            for (const LocalShape& local : shapes) {
                WorldShape placed;
                Bounds bounds;
                // This form fills in the bounds along with the shape, while the one below gives
                // the shape alone. Both must produce the same placement, so each matrix goes
                // through the two of them.
                PlaceShape(local, m, placed, bounds);
                WorldShape alone;
                PlaceShape(local, m, alone);
                const Bounds expected = placed.ComputeBounds();
                for (int i = 0; i < 3; ++i) {
                    for (int k = 0; k < 3; ++k) {
                        // Compared component by component without tolerance, since being merely
                        // close would not show that the shortcut equals the division.
                        ASSERT_EQ(placed.axes[i][k], axes[i][k]) << degrees << " axis " << i;
                        ASSERT_EQ(alone.axes[i][k], axes[i][k]) << degrees << " axis " << i;
                    }
                    // The bounds worked out during placing must equal those computed afterwards
                    // from the finished shape, again to the last bit.
                    ASSERT_EQ(bounds.min[i], expected.min[i]) << degrees;
                    ASSERT_EQ(bounds.max[i], expected.max[i]) << degrees;
                }
                ASSERT_EQ(placed.radius, alone.radius);
                ASSERT_EQ(placed.center, alone.center);
                ASSERT_EQ(placed.halfSegment, alone.halfSegment);
            }
        }
    }
    // Both ways through are walked: turns whose columns come out unit length and those that do not.
    EXPECT_GT(shortcuts, 0);
    EXPECT_LT(shortcuts, placements);
}

}  // namespace
