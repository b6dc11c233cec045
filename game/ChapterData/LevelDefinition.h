#pragma once
// The authored layout of a chapter as read from its file: the city the run drives through and, per wave,
// the path segment with what stands on it. Templates (engine::Prefab) are built from these.
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"

/// A box in the level: centre on the ground and full size.
struct LevelBox {
    engine::Vec3 center{0.0f};
    engine::Vec3 size{1.0f};
    float yaw = 0.0f;  // degrees about +Y
};

/// A place where the path halts while the station works.
struct StationDefinition {
    std::string kind = "Station";
    LevelBox volume;
};

/// A building that blocks the path segment until destroyed.
struct ObstacleDefinition {
    std::string kind;
    LevelBox volume;
    float health = 0.0f;
};

struct HostageSpawnerDefinition {
    engine::Vec3 position{0.0f};
    int hostageCount = 0;
};

struct CameraOffsetChangeData {
    /// Path progress (0..1) at which the offset applies.
    float triggerTime = 0.0f;
    engine::Vec3 offsetData{0.0f};
};

struct PathSegmentDefinition {
    std::string name;
    /// Points the curve passes through; the controls are placed so it bends smoothly at each.
    std::vector<engine::Vec3> anchors;
    /// Explicit Bezier points instead (anchor, control, control, anchor, ...: 3n + 1); wins when set.
    std::vector<engine::Vec3> controlPoints;
    /// Curve length units per second.
    float speed = 5.0f;
    /// Size of the blocking volume carried by the progress pointer.
    engine::Vec3 triggerSize{3.0f, 2.0f, 4.0f};
    std::vector<StationDefinition> stations;
    std::vector<ObstacleDefinition> obstacles;
    std::vector<HostageSpawnerDefinition> hostageSpawners;

    int HostagesCount() const {
        int total = 0;
        for (const HostageSpawnerDefinition& spawner : hostageSpawners) total += spawner.hostageCount;
        return total;
    }
};

/// A building of the city; "kind" names what later content makes of it ("block" is scenery).
struct BuildingDefinition {
    std::string kind = "block";
    LevelBox volume;
};

/// A rectangular area zombies may appear in (centre, width x depth).
struct SpawnAreaDefinition {
    std::string name;
    LevelBox area;
};

struct LevelDefinition {
    LevelBox ground{{0.0f, 0.0f, 0.0f}, {200.0f, 0.2f, 200.0f}, 0.0f};
    std::vector<BuildingDefinition> buildings;
    std::vector<SpawnAreaDefinition> spawnAreas;
};
