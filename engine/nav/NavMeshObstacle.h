#pragma once
// A box cut out of the scene's navigation mesh for as long as the component is enabled: enabling cuts
// it where the object stands (position, yaw and scale at that moment), disabling or destroying opens the
// ground again. Either change reaches the mesh over the next frames (NavMeshWorld::IsUpToDate); before the
// mesh is baked, the box is cut in by the bake. Moving the object later does not move the cut.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/nav/NavTypes.h"

namespace engine {

class NavMeshWorld;

class NavMeshObstacle final : public Component {
  public:
    NavMeshObstacle() = default;
    explicit NavMeshObstacle(Vec3 size, Vec3 center = Vec3(0.0f)) : _size(size), _center(center) {}

    /// The box in the object's own frame: full size and centre.
    Vec3 size() const { return _size; }
    Vec3 center() const { return _center; }
    /// Whether the box is in the mesh now (or waits for the bake).
    bool IsCut() const { return static_cast<bool>(_id); }
    /// The box as cut (or as it would be cut now), in world space.
    NavObstacle WorldBox() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    Vec3 _size{1.0f};
    Vec3 _center{0.0f};
    NavMeshWorld* _world = nullptr;  // the scene's service, which outlives every component of the scene
    NavObstacleId _id;
};

}  // namespace engine
