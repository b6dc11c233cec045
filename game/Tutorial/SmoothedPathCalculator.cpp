/*
 * Asks the navigation mesh for a path and softens its corners in three passes, each building a new
 * list from the one before. Curving comes last because it replaces each inner corner with several
 * points, which the other passes would take for corners.
 */
#include "game/Tutorial/SmoothedPathCalculator.h"

#include <glm/geometric.hpp>

#include "engine/nav/NavMesh.h"

using engine::Vec3;

namespace {
constexpr float kDegenerate = 0.00001f;

Vec3 Direction(Vec3 from, Vec3 to) {
    const Vec3 d = to - from;
    const float length = glm::length(d);
    return length <= kDegenerate ? Vec3(0.0f) : d / length;
}

Vec3 Normalised(Vec3 v) {
    const float length = glm::length(v);
    return length <= kDegenerate ? Vec3(0.0f) : v / length;
}

// Each point joins at most one pair, so results may still lie close: with distance 1, points at 0,
// 1 and 1.2 become 0.5 and 1.2. An end point can move too.
std::vector<Vec3> MergeClosePairs(const std::vector<Vec3>& points, float distance) {
    std::vector<Vec3> out;
    size_t i = 0;
    while (i < points.size()) {
        if (i + 1 < points.size() && glm::length(points[i + 1] - points[i]) <= distance) {
            out.push_back((points[i] + points[i + 1]) * 0.5f);
            i += 2;
        } else {
            out.push_back(points[i]);
            ++i;
        }
    }
    return out;
}

// Ends stay put. With offset 0.5, the corner (2,0,0) between (0,0,0) and (2,0,2) moves to about
// (2.35,0,-0.35), away from the inside of the turn. On a straight run the two directions cancel
// and the point stays.
std::vector<Vec3> PushCornersOut(const std::vector<Vec3>& points, float offset) {
    std::vector<Vec3> out;
    for (size_t i = 0; i < points.size(); ++i) {
        if (i == 0 || i + 1 == points.size()) {
            out.push_back(points[i]);
            continue;
        }
        const Vec3 fromBefore = Direction(points[i - 1], points[i]);
        const Vec3 fromAfter = Direction(points[i + 1], points[i]);
        out.push_back(points[i] + offset * Normalised((fromBefore + fromAfter) * 0.5f));
    }
    return out;
}

std::vector<Vec3> CurveCorners(const std::vector<Vec3>& points, float distance, int resolution) {
    std::vector<Vec3> out;
    for (size_t i = 0; i < points.size(); ++i) {
        if (i == 0 || i + 1 == points.size()) {
            out.push_back(points[i]);
            continue;
        }
        const Vec3 p = points[i];
        const Vec3 start = p + Direction(p, points[i - 1]) * distance;
        const Vec3 end = p + Direction(p, points[i + 1]) * distance;
        // t stops short of 1: with resolution 6 the last is 5/6, and the line runs on from there
        // to the next point.
        for (int k = 0; k < resolution; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(resolution);
            const float u = 1.0f - t;
            out.push_back(u * u * start + 2.0f * u * t * p + t * t * end);
        }
    }
    return out;
}
}  // namespace

std::vector<Vec3> SmoothedPathCalculator::BakePath(Vec3 startPosition, Vec3 targetPosition) {
    _path = {};
    // A failed query gives an empty list, which SmoothPath passes through as empty.
    if (!engine::NavMesh::CalculatePath(startPosition, targetPosition, _path)) _path.corners.clear();
    return _path.corners;
}

std::vector<Vec3> SmoothedPathCalculator::DrawPath(Vec3 targetPosition, Vec3 startPosition) {
    return SmoothPath(BakePath(targetPosition, startPosition));
}

std::vector<Vec3> SmoothedPathCalculator::SmoothPath(const std::vector<Vec3>& points) const {
    std::vector<Vec3> merged = MergeClosePairs(points, smothingDistance);
    std::vector<Vec3> pushed = PushCornersOut(merged, cornerOffset);
    return CurveCorners(pushed, smothingDistance, curveResolution);
}
