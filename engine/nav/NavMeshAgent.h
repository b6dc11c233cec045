#pragma once
// A walker of the scene's navigation mesh, moved by the scene's crowd after LateUpdate each frame (the
// crowd writes its position, and with updateRotation its facing, back to the transform). Disabling takes it
// out of the crowd; enabling puts it back where its transform stands. Moving the transform from outside
// teleports it (the crowd picks up from there on its next step).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/nav/NavTypes.h"

namespace engine {

class NavMeshWorld;

class NavMeshAgent final : public Component {
  public:
    /// Heads for the walkable point nearest `target`. False when the agent is off the mesh (or disabled) or
    /// no walkable point is near the target; the previous path is kept then.
    bool SetDestination(Vec3 target);
    /// The walkable point the agent heads for (or last headed for).
    Vec3 destination() const;
    /// Keeps heading for a point that moves with `target`: `behind` metres back along the target's forward,
    /// then `offset`. The navigation step works the point out itself, just before it moves the agents, so
    /// a horde of chasers needs no script setting a destination every frame. Calling it again moves the
    /// point; SetDestination and ResetPath end the chase, and so does the target's destruction (the agent
    /// keeps the last point then). Disabling keeps it for when the agent is enabled again.
    void Chase(GameObject& target, float behind = 0.0f, Vec3 offset = Vec3(0.0f));
    void StopChase();
    bool isChasing() const;
    /// Drops the path (and the chase); the agent slows to a stop.
    void ResetPath();
    /// Moves the agent at once to the walkable point nearest `position` and drops its path. False (and not
    /// moved) when it is not enabled or no walkable point is near.
    bool Warp(Vec3 position);

    float speed() const { return _speed; }
    void SetSpeed(float value);
    float acceleration() const { return _acceleration; }
    void SetAcceleration(float value);
    /// Turn rate in degrees per second used when updateRotation is on.
    float angularSpeed() const { return _angularSpeed; }
    void SetAngularSpeed(float value);
    /// The agent stops once its remaining distance is this small.
    float stoppingDistance() const { return _stoppingDistance; }
    void SetStoppingDistance(float value);
    float radius() const { return _radius; }
    void SetRadius(float value);
    float height() const { return _height; }
    void SetHeight(float value);
    NavAvoidance obstacleAvoidance() const { return _avoidance; }
    void SetObstacleAvoidance(NavAvoidance quality);
    /// Stopped agents halt at once and keep their destination; un-stopping heads on for it.
    bool isStopped() const { return _stopped; }
    void SetIsStopped(bool value);
    /// Off: the transform leads and the agent only follows it (a presence the crowd steers around, such as
    /// a vehicle moved along its own path); the crowd never writes the transform.
    bool updatePosition() const { return _updatePosition; }
    void SetUpdatePosition(bool value);
    bool updateRotation() const { return _updateRotation; }
    void SetUpdateRotation(bool value);
    NavMotion motion() const { return _motion; }
    /// Switching an enabled agent places it anew where its transform stands, without a path.
    void SetMotion(NavMotion value);

    /// Distance left along the path's next corners (then straight to the path's end); 0 without a path.
    float remainingDistance() const;
    /// True from a successful SetDestination until arrival, ResetPath, Warp or disabling.
    bool hasPath() const;
    /// Paths are planned within the crowd step, so there is never a request outstanding between frames.
    bool pathPending() const { return false; }
    /// Partial while the destination cannot be reached (the agent heads for the closest point it can reach).
    NavMeshPathStatus pathStatus() const;
    /// The next corner of the path the agent steers to (its own position without a path).
    Vec3 steeringTarget() const;
    Vec3 velocity() const;
    Vec3 desiredVelocity() const;
    bool isOnNavMesh() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class NavMeshWorld;

    // A horde agent's path flag, destination, chase and last written position are kept by the horde while
    // it is in it (they are brought back here when it leaves), and its settings pushed to it.
    NavMeshWorld* _world = nullptr;  // the scene's service, which outlives every component of the scene
    int _crowdIndex = -1;            // -1: not in the crowd (off the mesh, or the mesh not built yet)
    int _slot = -1;                  // place in the world's list of enabled crowd agents
    int _hordeIndex = -1;            // place among the world's horde bodies while enabled as a horde agent
    NavMotion _motion = NavMotion::Crowd;
    // Where the agent is headed and what it chases, while nothing else keeps them: only an agent outside
    // the horde (a crowd agent, a disabled one) holds this block, so a horde of thousands holds none.
    struct Course {
        Vec3 destination{0.0f};
        Ref<GameObject> chaseTarget;
        float chaseBehind = 0.0f;
        Vec3 chaseOffset{0.0f};
        Vec3 lastWritten{0.0f};  // where the crowd last put the transform; anything else is a teleport
    };
    /// The course, made on first need.
    Course& course() {
        if (!_course) _course = std::make_unique<Course>();
        return *_course;
    }
    /// The course, or an empty one while none is held.
    const Course& courseOrNone() const {
        static const Course kNone;
        return _course ? *_course : kNone;
    }
    std::unique_ptr<Course> _course;
    float _speed = 3.5f;
    float _acceleration = 8.0f;
    float _angularSpeed = 120.0f;
    float _stoppingDistance = 0.0f;
    float _radius = 0.5f;
    float _height = 2.0f;
    NavAvoidance _avoidance = NavAvoidance::Medium;
    bool _stopped = false;
    bool _updatePosition = true;
    bool _updateRotation = true;
    bool _hasPath = false;
};

}  // namespace engine
