#pragma once
// What the wave loop and the path segments call in parts of the game that fill these in themselves:
// the crowd spawner (LoadSpawnData), hostage spawners (their hostage count), the building that blocks a
// segment and the station kinds, plus the loop's calls to screens (level-up menu, wave-changing panel,
// hold-to-start prompt). Until a part is there, its call does nothing.
#include <functional>

#include "engine/core/GameObject.h"
#include "game/ChapterData/CrowdSpawnData.h"
#include "game/ChapterData/LevelDefinition.h"

class IDamageable;
class Station;

/// Implemented by the crowd spawner component on the wave manager's spawner template.
class ICrowdSpawner {
  public:
    virtual ~ICrowdSpawner() = default;
    /// Called in the frame the spawner copy is made, right after it woke.
    virtual void LoadSpawnData(const CrowdSpawnData& spawnData) = 0;
};

/// Implemented by hostage spawner components listed on a path segment.
class IHostageSpawner {
  public:
    virtual ~IHostageSpawner() = default;
    virtual int HostageCount() const = 0;
};

/// The wave loop's calls into screens, in the order the loop makes them. Empty slots are skipped.
struct WaveLoopHooks {
    /// Queues the level-up menu and returns at once.
    std::function<void()> showLevelUpPanel;
    std::function<void()> showWaveChangingPanel;
    std::function<void()> hideWaveChangingPanel;
    /// Shows (true) or hides (false) the hold-to-start prompt.
    std::function<void(bool)> setStartPromptVisible;
};

/// Builders for what stands in a level and on its path segments, filled by the parts that own those
/// components. Each gets the object already placed (name, transform, tag set) and adds its components.
struct LevelContentBuilders {
    /// Makes a city building of a kind other than "block"; false leaves it plain scenery.
    std::function<bool(engine::GameObject&, const BuildingDefinition&)> buildBuilding;
    /// Adds the building that blocks the segment; returns its damageable (nullptr: not blocking).
    std::function<IDamageable*(engine::GameObject&, const ObstacleDefinition&)> buildObstacle;
    /// Adds the station of a kind other than "Station"; returns it (nullptr: a plain Station is added).
    std::function<Station*(engine::GameObject&, const StationDefinition&)> buildStation;
    /// Adds a hostage spawner; returns it (nullptr: the placeholder stays empty).
    std::function<IHostageSpawner*(engine::GameObject&, const HostageSpawnerDefinition&)> buildHostageSpawner;
    /// Adds what else stands on the segment (dormant groups, streams, sleepers, explosives) under its
    /// root, once the segment's PathData, stations, obstacles and hostage spawners are in place.
    std::function<void(engine::GameObject& pathRoot, const PathSegmentDefinition&)> buildPathContent;

    /// The builders used by every level and path template built after they were set (one set for the
    /// process).
    static LevelContentBuilders& Current();
};
