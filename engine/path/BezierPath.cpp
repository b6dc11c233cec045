/*
 * Builds chains of cubic Bézier segments and evaluates them. FromAnchors derives the controls
 * itself, while FromPoints takes them as given and checks only their count. Both leave the points
 * in the one layout that GetPointsInSegment reads, and Evaluate and Derivative fetch their four
 * points through it.
 */
#include "engine/path/BezierPath.h"

#include <cassert>

#include <fmt/format.h>

namespace engine {

namespace {
// How far out an automatic control sits, as a fraction of the distance to the neighbour it faces.
constexpr float kAutoControlSpacing = 0.5f;
}  // namespace

BezierPath BezierPath::FromAnchors(std::span<const Vec3> anchors, bool closed) {
    assert(anchors.size() >= 2 && "BezierPath::FromAnchors: a path needs at least two anchors");
    const size_t n = anchors.size();
    std::vector<Vec3> points;
    points.reserve(n * 3 + 1);
    // For each anchor the direction its curve passes through it, and the control offsets either side.
    std::vector<Vec3> before(n), after(n);
    for (size_t i = 0; i < n; ++i) {
        const bool hasPrev = closed || i > 0;
        const bool hasNext = closed || i + 1 < n;
        const Vec3 a = anchors[i];
        // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero at the
        // first anchor.
        const Vec3 prev = hasPrev ? anchors[(i + n - 1) % n] : a;
        const Vec3 next = hasNext ? anchors[(i + 1) % n] : a;
        Vec3 dir{0.0f};
        float toPrev = glm::length(a - prev);
        float toNext = glm::length(next - a);
        // Both neighbours weigh the same however far away they are. For anchors (0,0,0), (4,0,0),
        // (4,0,2) the middle direction is (0.71, 0, 0.71), with controls 2 units before and 1
        // after. A repeated anchor has distance 0 and is skipped, avoiding a division by zero.
        if (hasPrev && toPrev > 0.0f) dir += (a - prev) / toPrev;
        if (hasNext && toNext > 0.0f) dir += (next - a) / toNext;
        // Opposite directions cancel when the path doubles straight back; `dir` then stays zero
        // and both controls fall on the anchor.
        if (glm::length2(dir) > 0.0f) dir = glm::normalize(dir);
        before[i] = a - dir * toPrev * kAutoControlSpacing;
        after[i] = a + dir * toNext * kAutoControlSpacing;
    }
    if (!closed) {
        // An open end aims its only control halfway to its neighbour's control, so the path leaves it
        // heading for the rest of the curve.
        const Vec3 firstAfter = (anchors[0] + before[1]) * 0.5f;
        // Both ends are computed before either is stored, since with two anchors this reads
        // `after[0]`. Anchors at x = 0 and 8 give controls at 2 and 6; storing first would give 5
        // for the second.
        const Vec3 lastBefore = (anchors[n - 1] + after[n - 2]) * 0.5f;
        after[0] = firstAfter;
        before[n - 1] = lastBefore;
    }
    for (size_t i = 0; i < n; ++i) {
        if (i > 0) points.push_back(before[i]);
        points.push_back(anchors[i]);
        if (i + 1 < n || closed) points.push_back(after[i]);
    }
    // The closing segment's second control goes last, making 3n points; its end anchor is
    // `points[0]` and is not repeated.
    if (closed) points.push_back(before[0]);
    return BezierPath(std::move(points), closed);
}

Result<BezierPath> BezierPath::FromPoints(std::vector<Vec3> points, bool closed, std::string_view where) {
    const size_t count = points.size();
    // Open paths have 4, 7, 10... points and closed ones 3, 6, 9...
    const bool ok = closed ? (count >= 3 && count % 3 == 0) : (count >= 4 && count % 3 == 1);
    if (!ok) {
        return Fail(
            fmt::format("{}: a {} Bézier path needs {} points (anchor, control, control, anchor, ...), "
                        "but has {}",
                        where, closed ? "closed" : "open",
                        closed ? "a multiple of 3 (at least 3)" : "3n+1 (at least 4)", count));
    }
    return BezierPath(std::move(points), closed);
}

std::array<Vec3, 4> BezierPath::GetPointsInSegment(size_t index) const {
    assert(index < NumSegments() && "BezierPath::GetPointsInSegment: segment index out of range");
    const size_t n = _points.size();
    // Only a closed path wraps: with 6 points, segment 1 reads 3, 4, 5 and then 0.
    return {_points[index * 3], _points[index * 3 + 1], _points[index * 3 + 2], _points[(index * 3 + 3) % n]};
}

Vec3 BezierPath::Evaluate(size_t segment, float t) const {
    const auto p = GetPointsInSegment(segment);
    const float u = 1.0f - t;
    return u * u * u * p[0] + 3.0f * u * u * t * p[1] + 3.0f * u * t * t * p[2] + t * t * t * p[3];
}

// The rate of change per unit of t, not per unit of length. It is zero at an anchor whose control
// coincides with it, so it gives no direction there.
Vec3 BezierPath::Derivative(size_t segment, float t) const {
    const auto p = GetPointsInSegment(segment);
    const float u = 1.0f - t;
    return 3.0f * u * u * (p[1] - p[0]) + 6.0f * u * t * (p[2] - p[1]) + 3.0f * t * t * (p[3] - p[2]);
}

}  // namespace engine
