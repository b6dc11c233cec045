#pragma once
// Turns a walkable path into a soft line for the ground: close corner pairs merged, corners pushed out
// a little and rounded into short curves. For pointing the player at a place in the level.
#include <vector>

#include "engine/core/Core.h"
#include "engine/nav/NavTypes.h"

class SmoothedPathCalculator : public engine::Component {
  public:
    /// How far corners are pushed out along their bisector.
    float cornerOffset = 0.5f;
    /// Points per rounded corner.
    int curveResolution = 6;
    /// Pairs closer than this merge; each corner curve starts and ends this far from it.
    float smothingDistance = 1.0f;

    /// The corners of a walkable path from `startPosition` to `targetPosition` (empty when none).
    std::vector<engine::Vec3> BakePath(engine::Vec3 startPosition, engine::Vec3 targetPosition);
    /// The smoothed walkable path from `targetPosition` to `startPosition`, in that order.
    std::vector<engine::Vec3> DrawPath(engine::Vec3 targetPosition, engine::Vec3 startPosition);
    std::vector<engine::Vec3> SmoothPath(const std::vector<engine::Vec3>& points) const;

    const engine::NavMeshPath& path() const { return _path; }

  private:
    engine::NavMeshPath _path;
};
