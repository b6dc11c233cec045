#pragma once
// A chain of cubic Bézier segments. Points are stored anchor, control, control, anchor, ... : segment i
// runs from anchor points[3i] with controls points[3i+1], points[3i+2] to points[3i+3] (wrapping to
// points[0] for the last segment of a closed path).
#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/Result.h"

namespace engine {

class BezierPath {
  public:
    /// A smooth path through `anchors` (at least two): each anchor's controls lie along the line from its
    /// previous to its next neighbour, half the distance to each neighbour out, so the curve passes through
    /// every anchor without kinks.
    static BezierPath FromAnchors(std::span<const Vec3> anchors, bool closed = false);
    /// A path from explicit anchors and controls in the layout above: 3n+1 points open, 3n closed (n >= 1).
    /// `where` names the source for the message when the count is wrong.
    static Result<BezierPath> FromPoints(std::vector<Vec3> points, bool closed,
                                         std::string_view where = "path");

    bool isClosed() const { return _closed; }
    size_t NumSegments() const { return _closed ? _points.size() / 3 : (_points.size() - 1) / 3; }
    size_t NumAnchors() const { return _closed ? _points.size() / 3 : (_points.size() + 2) / 3; }
    const std::vector<Vec3>& points() const { return _points; }
    Vec3 anchor(size_t index) const { return _points[index * 3]; }

    /// The four points of segment `index`.
    std::array<Vec3, 4> GetPointsInSegment(size_t index) const;
    /// Point and first derivative of segment `index` at local parameter t in [0, 1].
    Vec3 Evaluate(size_t segment, float t) const;
    Vec3 Derivative(size_t segment, float t) const;

  private:
    BezierPath(std::vector<Vec3> points, bool closed) : _points(std::move(points)), _closed(closed) {}
    std::vector<Vec3> _points;
    bool _closed = false;
};

}  // namespace engine
