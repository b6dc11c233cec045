#pragma once
// A Bézier path sampled into vertices evenly spaced by arc length, for cheap lookups by normalised
// time (0 = start, 1 = end) or by distance along the path. Everything is in the path's own space.
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/path/BezierPath.h"

namespace engine {

/// What a time outside [0, 1] means.
enum class EndOfPathInstruction {
    Loop,     // wraps around: 1.25 is 0.25
    Reverse,  // goes back and forth: 1.25 is 0.75, 2.25 is 0.25
    Stop      // stays at the ends
};

class VertexPath {
  public:
    static constexpr float kDefaultSpacing = 0.1f;

    /// Samples `path` with vertices about `spacing` apart (at least two vertices; a closed path's last
    /// vertex repeats its first). Rotations keep `up` as close to the path's normal as they can.
    explicit VertexPath(const BezierPath& path, float spacing = kDefaultSpacing, Vec3 up = kUp);

    float length() const { return _length; }
    bool isClosed() const { return _closed; }
    size_t NumPoints() const { return _points.size(); }
    Vec3 GetPoint(size_t index) const { return _points[index]; }
    float spacing() const { return _spacing; }

    /// Maps any time into [0, 1] by the instruction.
    static float WrapTime(float t, EndOfPathInstruction end);

    Vec3 GetPointAtTime(float t, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    /// Unit tangent, in the direction of travel.
    Vec3 GetDirectionAtTime(float t, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    Vec3 GetNormalAtTime(float t, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    /// Looks along the direction with its up on the path's normal.
    Quat GetRotationAtTime(float t, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;

    Vec3 GetPointAtDistance(float d, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    Vec3 GetDirectionAtDistance(float d, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    Quat GetRotationAtDistance(float d, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;

    /// Time of the path point nearest to `p`.
    float GetClosestTimeOnPath(Vec3 p) const;
    Vec3 GetClosestPointOnPath(Vec3 p) const;
    float GetClosestDistanceAlongPath(Vec3 p) const { return GetClosestTimeOnPath(p) * _length; }

  private:
    struct Sample {
        size_t index;
        float fraction;
    };
    Sample Locate(float t, EndOfPathInstruction end) const;
    float TimeOfDistance(float d) const { return _length > 0.0f ? d / _length : 0.0f; }

    std::vector<Vec3> _points;
    std::vector<Vec3> _tangents;
    std::vector<Vec3> _normals;
    float _length = 0.0f;
    float _spacing = kDefaultSpacing;
    bool _closed = false;
};

}  // namespace engine
