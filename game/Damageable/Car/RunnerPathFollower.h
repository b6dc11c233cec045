#pragma once
// Keeps the vehicle on the current wave's progress pointer, shifted sideways by a smoothed offset, with
// the body yawed toward a target angle (both pushed by zombies clinging to the flanks).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class NavMeshAgent;
}
class PathData;
class RunnerAnimator;

class RunnerPathFollower : public engine::Component {
  public:
    /// Per second, how fast the applied offset closes on DeltaX, and the body on its target yaw.
    static constexpr float kOffsetFollowRate = 0.7f;
    static constexpr float kBodyTurnRate = 10.0f;

    engine::Ref<RunnerAnimator> animator;
    /// The vehicle's presence on the navigation mesh (optional); warped to each segment start.
    engine::Ref<engine::NavMeshAgent> agent;
    /// The body that yaws.
    engine::Ref<engine::GameObject> graphics;
    /// Target sideways offset along the vehicle's right axis.
    float DeltaX = 0.0f;
    /// Target body yaw relative to the vehicle, degrees.
    float CurrentAngle = 0.0f;

    /// The segment being followed, or nullptr.
    PathData* pathData() const;
    float currentDeltaX() const { return _currentDeltaX; }

  protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

  private:
    void OnLoadPath(PathData* path);
    void OnUnLoadWave();
    engine::Routine Follow();

    engine::Ref<PathData> _pathData;
    engine::RoutineHandle _following;
    float _currentDeltaX = 0.0f;
};
