#pragma once
// The navigation of one scene (scene.Service<NavMeshWorld>()): a tiled walkable mesh baked at level load,
// obstacles that can be cut in and taken out at run time (the rebuild is spread over the following frames),
// and one crowd that moves every NavMeshAgent after LateUpdate with the frame's game time.
#include <memory>
#include <vector>

#include "engine/core/Result.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavTypes.h"

class dtCrowd;

namespace engine {

class NavMeshAgent;

class NavMeshWorld final : public SceneService {
  public:
    explicit NavMeshWorld(Scene& scene);
    ~NavMeshWorld() override;

    /// Bakes the walkable surface minus the obstacles (those of `input`, and any added before), replacing an
    /// earlier bake; enabled agents are placed where they stand. Returns the ids of `input.obstacles` in
    /// order. On failure the previous bake (if any) is kept and the message names what was wrong.
    Result<std::vector<NavObstacleId>> Build(const NavBuildInput& input);
    bool IsBuilt() const;
    /// False while obstacle changes still wait to reach the mesh.
    bool IsUpToDate() const;

    /// Cuts an obstacle in (at the next frames when already built, at the bake otherwise).
    NavObstacleId AddObstacle(const NavObstacle& obstacle);
    /// Opens the obstacle's ground again over the next frames. False for an unknown (or removed) id.
    bool RemoveObstacle(NavObstacleId id);
    size_t ObstacleCount() const;

    /// The nearest walkable point within `maxDistance` of `position`.
    bool SamplePosition(Vec3 position, float maxDistance, NavMeshHit& hit) const;
    /// A path between the walkable points nearest `from` and `to`. False (status Invalid) when either end is
    /// off the mesh; true with status Partial when `to` cannot be reached.
    bool CalculatePath(Vec3 from, Vec3 to, NavMeshPath& path) const;

    /// Agents currently moved by the crowd.
    int CrowdAgentCount() const;
    /// Horde agents currently on the walkable grid (see NavMotion::Horde).
    int HordeAgentCount() const;
    /// What horde agents chase: the distance field leads to this object's position, and they keep
    /// `radius` (plus their own) clear of it, as of a body they crowd round. Until one is set (or once it
    /// is gone) horde agents head straight for their destinations.
    void SetHordeGoal(GameObject* goal, float radius = 0.0f);
    /// True once the distance field toward the goal is complete and horde agents steer by it.
    bool HordeFieldReady() const;
    /// The crowd itself, for diagnostics and benchmarks; valid until the next Build. Null before a bake.
    dtCrowd* crowd();

    /// One navigation step: obstacle rebuild work, then (when `deltaTime` > 0) the crowd moves and the
    /// agents' transforms follow. AfterLateUpdate runs it with the frame's game time.
    void Step(float deltaTime);
    void AfterLateUpdate() override;

  private:
    friend class NavMeshAgent;
    struct Impl;
    struct HordeLink;

    // What the agent component asks of its world.
    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    bool Place(NavMeshAgent& agent, Vec3 position, bool keepPath);
    bool PlaceHorde(NavMeshAgent& agent, Vec3 position, bool keepPath);
    bool OnHordeGrid(const NavMeshAgent& agent) const;
    void StepHorde(float deltaTime, bool gridChanged);
    // The pose of what agents chase, looked up once per step however many chase it (agents of one
    // target come in long runs).
    struct ChaseCache {
        ObjectId target{};
        bool found = false;
        Vec3 position{0.0f};
        Vec3 forward{0.0f};
        // The walkable goal last found for a chase point.
        bool goalKnown = false, goalFound = false;
        Vec3 goalFor{0.0f}, goal{0.0f};
        /// Takes in the pose of `chased` unless it is the target looked at last; false when it is gone.
        bool Look(const Ref<GameObject>& chased);
    };
    /// The walkable point a horde agent heads for when asked for `target`; false when none is near.
    bool HordeGoalFor(Vec3 target, Vec3& goal) const;
    /// Gives horde agent `index` `goal` (a walkable point) to head for, or marks it arrived there.
    void SetHordeDestination(size_t index, Vec3 goal);
    /// Sets a chasing agent's destination from its target's pose, or ends the chase once the target is gone.
    void FollowChase(NavMeshAgent& agent, ChaseCache& cache);
    void FollowHordeChase(size_t index, ChaseCache& cache);
    /// Copies what the agent decides (its stopping distance, stop and update flags) to its horde link.
    void PushHordeState(NavMeshAgent& agent);
    // The chase, the path flag and the destination, which the horde keeps for its agents.
    void SetChase(NavMeshAgent& agent, Ref<GameObject> target, float behind, Vec3 offset);
    bool IsChasing(const NavMeshAgent& agent) const;
    bool HasPath(const NavMeshAgent& agent) const;
    void SetHasPath(NavMeshAgent& agent, bool value);
    Vec3 Destination(const NavMeshAgent& agent) const;
    bool SetDestination(NavMeshAgent& agent, Vec3 target);
    void StopMoving(NavMeshAgent& agent, bool haltNow);
    void PushParameters(NavMeshAgent& agent);
    float RemainingDistance(const NavMeshAgent& agent) const;
    NavMeshPathStatus PathStatus(const NavMeshAgent& agent) const;
    Vec3 SteeringTarget(const NavMeshAgent& agent) const;
    Vec3 Velocity(const NavMeshAgent& agent, bool desired) const;

    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
