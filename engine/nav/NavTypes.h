#pragma once
// Plain data of the navigation layer: what a bake takes, what queries give back.
#include <cstdint>
#include <vector>

#include "engine/core/MathTypes.h"

namespace engine {

/// A building footprint or any other blocker cut out of the walkable surface. Obstacles are grown by the
/// agent radius when cut, so an agent's centre keeps that much clear of the shape itself.
struct NavObstacle {
    enum class Shape { Box, Cylinder };
    Shape shape = Shape::Box;
    /// Box: its centre. Cylinder: the centre of its base.
    Vec3 center{0.0f};
    Vec3 halfExtents{0.5f};   // box only
    float yawDegrees = 0.0f;  // box only: rotation about +Y
    float radius = 0.5f;      // cylinder only
    float height = 2.0f;      // cylinder only

    static NavObstacle Box(Vec3 center, Vec3 halfExtents, float yawDegrees = 0.0f) {
        NavObstacle o;
        o.shape = Shape::Box;
        o.center = center;
        o.halfExtents = halfExtents;
        o.yawDegrees = yawDegrees;
        return o;
    }
    static NavObstacle Cylinder(Vec3 base, float radius, float height) {
        NavObstacle o;
        o.shape = Shape::Cylinder;
        o.center = base;
        o.radius = radius;
        o.height = height;
        return o;
    }
};

/// Names one obstacle of a NavMeshWorld; an id that was removed stays harmless (removing it again fails).
struct NavObstacleId {
    uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const NavObstacleId&) const = default;
};

/// How the walkable surface is voxelised. The agent sizes here are the ones the surface is shaped for:
/// agents of another radius still walk it, but keep this radius from walls.
struct NavBuildSettings {
    float cellSize = 0.3f;
    float cellHeight = 0.2f;
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.6f;
    float agentMaxSlopeDegrees = 45.0f;
    int tileSizeCells = 48;  // tile side in cells; with the border it must stay below 255
    int maxObstacles = 1024;
    float edgeMaxLength = 12.0f;
    float edgeMaxError = 1.3f;
    /// Tiles rebuilt per frame while obstacle changes are pending: the price of a fallen building is spread
    /// over frames this way.
    int tileRebuildsPerFrame = 2;
    /// How far from a destination off the surface (a point inside a building) SetDestination looks for the
    /// walkable point to head for, horizontally.
    float destinationSearchDistance = 10.0f;
    /// Side of the walkable grid's cells that horde agents move on (see NavMotion::Horde).
    float hordeCellSize = 0.5f;
};

/// How an agent is moved. Crowd: its own path along the mesh and velocity sampling around its neighbours
/// (the general case, and the dearer one). Horde: one of many chasing the same goal, moved on the walkable
/// grid by a distance field toward the world's horde goal and kept apart from the others by separation;
/// cheap enough for thousands of agents, and without a path of its own (remainingDistance is as the crow
/// flies, the path status is always Complete while it heads somewhere).
enum class NavMotion { Crowd, Horde };

/// Obstacle avoidance effort of an agent: more samples steer better through a crowd and cost more.
enum class NavAvoidance { None, Low, Medium, Good, High };

/// The one crowd of a scene.
struct NavCrowdSettings {
    int maxAgents = 2048;
    /// The largest agent radius; it also sizes the crowd's neighbour grid.
    float maxAgentRadius = 1.0f;
    /// Neighbours are looked for within this many radii of an agent. Shorter is cheaper in a dense horde
    /// (the neighbour query and avoidance sampling dominate the crowd's cost); bench_nav shows what 2,000
    /// chasing agents cost with this against a longer reach.
    float collisionQueryRadii = 5.0f;
    /// How far ahead (in radii) an agent straightens its path.
    float pathOptimizationRadii = 30.0f;
    float separationWeight = 2.0f;
    bool optimizeVisibility = true;
    bool optimizeTopology = true;
    bool anticipateTurns = true;
    bool separation = true;
};

/// Walkable ground (triangles, either winding) and the obstacles cut out of it at the bake.
struct NavBuildInput {
    std::vector<Vec3> vertices;
    std::vector<int> indices;  // three per triangle, into `vertices`
    std::vector<NavObstacle> obstacles;
    NavBuildSettings settings;
    NavCrowdSettings crowd;

    /// Appends a horizontal rectangle of ground at `center`, its sides along X and Z.
    void AddGroundRect(Vec3 center, Vec2 size) {
        const int base = static_cast<int>(vertices.size());
        const Vec3 h(size.x * 0.5f, 0.0f, size.y * 0.5f);
        vertices.push_back(center + Vec3(-h.x, 0.0f, -h.z));
        vertices.push_back(center + Vec3(h.x, 0.0f, -h.z));
        vertices.push_back(center + Vec3(h.x, 0.0f, h.z));
        vertices.push_back(center + Vec3(-h.x, 0.0f, h.z));
        for (int i : {0, 2, 1, 0, 3, 2}) indices.push_back(base + i);
    }
};

/// A point found on the walkable surface.
struct NavMeshHit {
    Vec3 position{0.0f};
    float distance = 0.0f;
    bool hit = false;
};

enum class NavMeshPathStatus { Complete, Partial, Invalid };

/// Corner points of a walkable path, from its start to its end (or to the reachable point closest to the
/// goal when the status is Partial).
struct NavMeshPath {
    std::vector<Vec3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;
    void Clear() {
        corners.clear();
        status = NavMeshPathStatus::Invalid;
    }
};

}  // namespace engine
