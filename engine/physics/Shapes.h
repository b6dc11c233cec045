#pragma once
// World-space collision shapes and the exact tests between them. Triggers, overlap queries and rays
// all use these, so a pair counts as touching by one rule everywhere.
#include <cstdint>

#include "engine/core/MathTypes.h"

namespace engine {

/// Axis-aligned box in world space.
struct Bounds {
    Vec3 min{0.0f};
    Vec3 max{0.0f};

    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    Vec3 extents() const { return (max - min) * 0.5f; }
    bool Contains(Vec3 p) const {
        return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
    }
    bool Intersects(const Bounds& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
};

enum class ShapeKind : uint8_t { Sphere, Capsule, Box };

/// A sphere (center, radius), a capsule (segment center ± halfSegment, radius) or an oriented box
/// (center, unit axes, halfExtents), already scaled and placed in the world. `axes` is the placing
/// rotation for every kind; a capsule's segment runs along axes[capsuleAxis].
struct WorldShape {
    ShapeKind kind = ShapeKind::Sphere;
    uint8_t capsuleAxis = 1;
    Vec3 center{0.0f};
    float radius = 0.0f;
    Vec3 halfSegment{0.0f};
    Vec3 axes[3] = {kRight, kUp, kForward};
    Vec3 halfExtents{0.0f};

    static WorldShape Sphere(Vec3 center, float radius);
    static WorldShape Capsule(Vec3 a, Vec3 b, float radius);
    static WorldShape Box(Vec3 center, Vec3 halfExtents, Quat rotation);

    Bounds ComputeBounds() const;
};

/// A collider's shape in its object's space, before the object's placement: a sphere (size.x = radius),
/// a capsule (size.x = radius, size.y = height end to end, along local axis `axis`) or a box (size =
/// full size), centred on `center`.
struct LocalShape {
    ShapeKind kind = ShapeKind::Sphere;
    uint8_t axis = 1;
    Vec3 center{0.0f};
    Vec3 size{0.0f};
};

/// The shape placed by `localToWorld` (position, rotation and scale). Under scale a sphere's radius
/// follows the largest axis, a capsule's height its own axis and its radius the larger of the other two.
void PlaceShape(const LocalShape& local, const Mat4& localToWorld, WorldShape& out);
/// The same, also writing the placed shape's ComputeBounds() to `bounds`: worked out on the way, for
/// less than reading the shape back, and written straight to where it is kept, since a box handed back
/// through memory is read at other widths than it was written and the reads wait.
void PlaceShape(const LocalShape& local, const Mat4& localToWorld, WorldShape& out, Bounds& bounds);

/// True when the shapes touch or overlap (surfaces in contact count).
bool ShapesOverlap(const WorldShape& a, const WorldShape& b);

/// First entry of the ray origin + t * direction (direction unit length) into the shape for t in
/// [0, maxDistance]. A ray that starts inside the shape does not hit it.
bool RayShape(const WorldShape& shape, Vec3 origin, Vec3 direction, float maxDistance, float& distance,
              Vec3& normal);

/// Squared distance between segments p0-p1 and q0-q1.
float SegmentSegmentDistanceSq(Vec3 p0, Vec3 p1, Vec3 q0, Vec3 q1);

}  // namespace engine
