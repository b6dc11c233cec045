#pragma once
// The authored layout of a chapter as read from its file: the city the run drives through and, per wave,
// the path segment with what stands on it. Templates (engine::Prefab) are built from these.
#include <optional>
#include <string>
#include <utility>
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

/// A stream of zombies let out on demand (by a building's release or the path's progress).
struct ZombieStreamDefinition {
    /// Where the stream comes out (world x/z; zombies stand at height 0).
    engine::Vec3 position{0.0f};
    /// Seconds between two zombies.
    float spawnRate = 0.5f;
    int spawnCount = 1;
    /// Radius around `position`.
    float spawnRange = 2.0f;
    /// Zombie kind names; one picked per zombie.
    std::vector<std::string> enemyPrefab;
    /// Path progress (0..1) that lets the stream out; below 0: only a building lets it out.
    float releaseAt = -1.0f;
};

/// A dormant group wandering in a rectangle until alerted.
struct ZombieAreaGroupDefinition {
    LevelBox area;
    int enemyCount = 0;
    std::vector<std::string> enemyPrefab;
    /// Path progress (0..1) that alerts the group; below 0: only a death in the group alerts it.
    float alertAt = -1.0f;
};

/// Sleepers, each woken by the vehicle entering its own volume.
struct SleeperSpawnerDefinition {
    int spawnCount = 0;
    std::vector<LevelBox> spawnAreas;
    /// Size of each sleeper's wake-up volume.
    engine::Vec3 triggerSize{8.0f, 3.0f, 8.0f};
    std::vector<std::string> enemyPrefab;
};

/// Hostages along the segment, one at each normalised time of its curve in spawnPoints.
struct HostageSpawnerDefinition {
    engine::Vec3 position{0.0f};
    std::vector<float> spawnPoints;

    int HostageCount() const { return static_cast<int>(spawnPoints.size()); }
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
    std::vector<ZombieAreaGroupDefinition> areaGroups;
    std::vector<ZombieStreamDefinition> triggerSpawners;
    std::vector<SleeperSpawnerDefinition> singleSpawners;
    /// Explosives scattered along the curve.
    int explosiveCount = 0;

    int HostagesCount() const {
        int total = 0;
        for (const HostageSpawnerDefinition& spawner : hostageSpawners) total += spawner.HostageCount();
        return total;
    }
};

/// A building's zombie release: the vehicle coming within the approach volume fills a bar over
/// spawnDuration, then the stream comes out (unless the building fell first).
struct BuildingReleaseDefinition {
    float spawnDuration = 3.0f;
    /// The approach volume, centred on the building.
    engine::Vec3 approachSize{30.0f, 4.0f, 30.0f};
    ZombieStreamDefinition stream;
};

/// A building of the city; "kind" names what later content makes of it ("block" is scenery).
struct BuildingDefinition {
    BuildingDefinition() = default;
    BuildingDefinition(std::string kind_, LevelBox volume_, float health_ = 0.0f,
                       std::optional<BuildingReleaseDefinition> release_ = std::nullopt)
        : kind(std::move(kind_)), volume(volume_), health(health_), release(std::move(release_)) {}

    std::string kind = "block";
    LevelBox volume;
    /// Hit points of a hittable kind (0: scenery).
    float health = 0.0f;
    /// Only for kinds that let zombies out.
    std::optional<BuildingReleaseDefinition> release;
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
    /// The chapter file it was read from (relative to the content root), for messages.
    std::string sourceFile;
};
