#pragma once
// Holds a Bézier path in its object's local space and the vertex path sampled from it. The world-space
// calls follow the object's transform as it is when called; distances are along the path in local
// units (equal to world units when the object is not scaled).
#include <optional>

#include "engine/core/Component.h"
#include "engine/path/BezierPath.h"
#include "engine/path/VertexPath.h"

namespace engine {

class PathCreator : public Component {
  public:
    PathCreator() = default;
    explicit PathCreator(BezierPath path, float spacing = VertexPath::kDefaultSpacing);

    /// Replaces the path and resamples it.
    void SetPath(BezierPath path, float spacing = VertexPath::kDefaultSpacing);
    bool HasPath() const { return _bezier.has_value(); }
    /// Assert that a path was set first.
    const BezierPath& bezierPath() const;
    const VertexPath& localPath() const;

    float length() const { return localPath().length(); }
    Vec3 GetPointAtTime(float t, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    Vec3 GetPointAtDistance(float d, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    Vec3 GetDirectionAtTime(float t, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    Vec3 GetDirectionAtDistance(float d, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    Quat GetRotationAtTime(float t, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    Quat GetRotationAtDistance(float d, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    float GetClosestTimeOnPath(Vec3 worldPoint) const;
    float GetClosestDistanceAlongPath(Vec3 worldPoint) const;
    Vec3 GetClosestPointOnPath(Vec3 worldPoint) const;

  private:
    Vec3 ToWorldDirection(Vec3 local) const;
    Quat ToWorldRotation(float t, EndOfPathInstruction end) const;

    std::optional<BezierPath> _bezier;
    std::optional<VertexPath> _vertex;
};

}  // namespace engine
