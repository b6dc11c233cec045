#pragma once
// One wave's path segment: a Bezier curve, a progress pointer that slides along it over time, and a
// volume on the pointer that meets blocking buildings and stations. Its progress (0..1) is the wave's
// clock. Progress halts while a listed blocking building stands or a station works, and runs x1.5 for a
// moment after each hit on the vehicle. A copy lives while its wave is loaded (the wave loop owns it).
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/path/PathCreator.h"
#include "engine/physics/Collider.h"
#include "game/Damageable/IDamageable.h"
#include "game/Triggers/SimpleTrigger.h"

namespace engine {
class NavMeshObstacle;
class NavMeshWorld;
}  // namespace engine
class Station;

class PathData : public engine::Component {
  public:
    static constexpr const char* kObstacleTag = "Obstacle";
    static constexpr const char* kStationTag = "Station";
    /// Speed factor while boosted.
    static constexpr float kBoostFactor = 1.5f;
    /// Game seconds between a blocking building falling and the navigation catching up.
    static constexpr float kNavRebuildDelay = 0.1f;

    /// Number of obstacles inside the volume, after each change.
    engine::Event<int> obstacleChangedEvent;
    /// True when a station starts its work, false when it is done.
    engine::Event<bool> workingOnStationEvent;

    engine::Ref<engine::PathCreator> pathCreator;
    engine::Ref<engine::GameObject> progressPointer;
    /// The navigation that must catch up when a blocking building falls (the scene's, or none): the
    /// building's engine::NavMeshObstacle, if it has one, is taken out kNavRebuildDelay after the fall.
    engine::NavMeshWorld* navMeshSurface = nullptr;
    /// Curve length units per second.
    float speed = 5.0f;
    engine::Ref<SimpleTrigger> trigger;
    /// Buildings that block this segment until destroyed; shrinks as they fall.
    std::vector<DamageableRef> obstacles;
    /// Components implementing IHostageSpawner.
    std::vector<engine::Ref<engine::Component>> hostageSpawners;

    float ExtraSpeed = 1.0f;
    float PathProgress = 0.0f;

    bool CanProgress() const;
    int HostagesCount() const;
    /// Obstacles inside the volume right now (drives the path-blocked indicator only).
    size_t ObstaclesInside() const { return _obstacles.size(); }

    /// Puts the pointer at the start of the curve.
    void LoadPath();
    /// Starts moving; `onComplete` is called once, the frame after progress reached 1. A finished run
    /// (GameFinishedEvent) freezes the pointer and onComplete is never called.
    void StartPath(std::function<void()> onComplete);
    /// Starts (or restarts) a boost of `duration` game seconds.
    void IncreaseSpeed(float duration);

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine Movement(std::function<void()> onComplete);
    engine::Routine SpeedBoost(float duration);
    engine::Routine StationRoutine(engine::Ref<Station> station);
    engine::Routine RebuildNavigation(engine::Ref<engine::NavMeshObstacle> cut);
    void PlacePointer(float t);

    void OnEnterTrigger(engine::Collider& other);
    void OnExitTrigger(engine::Collider& other);
    void OnObstacleDestroyed(IDamageable* damageable);
    void OnBlockingBuildingDestroyed(IDamageable* damageable);
    void RemoveInside(IDamageable* damageable);
    void OnGameFinished(int code);

    std::vector<DamageableRef> _obstacles;
    engine::RoutineHandle _movementRoutine;
    engine::RoutineHandle _stationRoutine;
    engine::RoutineHandle _speedBoostRoutine;
    bool _registeredFinish = false;
};
