/*
 * Turns a Bézier path into points, unit tangents and normals at equal arc-length steps, once, in
 * the constructor. Lookups then map a time to a pair of neighbouring vertices through WrapTime and
 * Locate and blend between them, and distances are first divided by the length to become times.
 * Because the steps are equal, time is proportional to distance travelled. The three arrays share
 * one index and hold at least two entries, which Locate relies on.
 */
#include "engine/path/VertexPath.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

namespace {

// Dense samples per output spacing used to measure arc length before resampling.
constexpr int kOversample = 8;
constexpr int kMinSamplesPerSegment = 16;
constexpr int kMaxSamplesPerSegment = 100000;
// About 40 MB of vertices: a path longer than spacing × this is sampled more coarsely instead of taking
// whatever memory its length asks for (a 100 km path at 0.1 would want a gigabyte).
constexpr size_t kMaxVertices = size_t{1} << 20;

// Crossing the tangent with the sideways vector leaves the part of up at right angles to the
// tangent. For up (0,1,0) and tangent (0,0,1), right is (1,0,0) and the normal is (0,1,0) again.
Vec3 NormalFor(Vec3 tangent, Vec3 up, Vec3 previous) {
    const Vec3 right = glm::cross(up, tangent);
    if (glm::length2(right) < 1e-10f) return previous;  // going straight up or down: keep the last normal
    return glm::normalize(glm::cross(tangent, glm::normalize(right)));
}

}  // namespace

VertexPath::VertexPath(const BezierPath& path, float spacing, Vec3 up)
    : _spacing(spacing), _closed(path.isClosed()) {
    assert(spacing > 0.0f && "VertexPath: the spacing must be positive");
    assert(path.NumSegments() > 0 && "VertexPath: the Bézier path has no segment");

    // 1. Dense samples with their tangents, to measure arc length.
    std::vector<Vec3> densePoints;
    std::vector<Vec3> denseTangents;
    for (size_t s = 0; s < path.NumSegments(); ++s) {
        const auto p = path.GetPointsInSegment(s);
        // The control polygon is never shorter than the curve, so it gives a cheap upper estimate
        // of the length. A polygon of 10 at spacing 0.5 takes 160 samples; one of 0.5 would take 8
        // and is raised to 16.
        const float netLength =
            glm::length(p[1] - p[0]) + glm::length(p[2] - p[1]) + glm::length(p[3] - p[2]);
        const int samples = std::clamp(static_cast<int>(std::ceil(netLength / spacing * kOversample)),
                                       kMinSamplesPerSegment, kMaxSamplesPerSegment);
        // Later segments skip i = 0: that point is the end of the segment before and is already in
        // the list.
        for (int i = (s == 0 ? 0 : 1); i <= samples; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(samples);
            densePoints.push_back(path.Evaluate(s, t));
            denseTangents.push_back(path.Derivative(s, t));
        }
    }
    std::vector<float> distance(densePoints.size(), 0.0f);
    for (size_t i = 1; i < densePoints.size(); ++i) {
        distance[i] = distance[i - 1] + glm::length(densePoints[i] - densePoints[i - 1]);
    }
    _length = distance.back();

    // 2. Resample at equal arc-length steps.
    const double wanted = std::round(static_cast<double>(_length) / spacing) + 1.0;
    // Rounding makes the steps fit the length exactly: length 10 at spacing 0.3 gives 34 vertices,
    // 10/33 apart. The limit of 1e18 keeps the cast to size_t in range, and a length that is not
    // finite takes the cap.
    const size_t count =
        std::isfinite(wanted)
            ? std::clamp<size_t>(static_cast<size_t>(std::min(wanted, 1e18)), 2, kMaxVertices)
            : kMaxVertices;
    if (count == kMaxVertices) _spacing = _length / static_cast<float>(count - 1);
    const float step = _length / static_cast<float>(count - 1);
    _points.reserve(count);
    _tangents.reserve(count);
    // Never reset, since d only grows with k: one pass over the dense samples serves all vertices.
    size_t j = 0;
    for (size_t k = 0; k < count; ++k) {
        // The last vertex takes the length itself, as the multiplied step could round to just
        // short of the end or past it.
        const float d = k + 1 == count ? _length : step * static_cast<float>(k);
        while (j + 2 < densePoints.size() && distance[j + 1] < d) ++j;
        const float span = distance[j + 1] - distance[j];
        const float f = span > 0.0f ? std::clamp((d - distance[j]) / span, 0.0f, 1.0f) : 0.0f;
        _points.push_back(glm::mix(densePoints[j], densePoints[j + 1], f));
        Vec3 tangent = glm::mix(denseTangents[j], denseTangents[j + 1], f);
        // The derivative vanishes where a control point lies on its anchor. The chord between the
        // two samples then gives the direction, and kForward does if they coincide as well.
        if (glm::length2(tangent) < 1e-12f) tangent = densePoints[j + 1] - densePoints[j];
        _tangents.push_back(glm::length2(tangent) > 0.0f ? glm::normalize(tangent) : kForward);
    }

    _normals.reserve(count);
    // Needed when the path begins straight up or down: up would then lie along the tangent, so
    // kForward is the normal until the path turns.
    Vec3 previous = glm::length2(glm::cross(up, _tangents[0])) > 1e-10f ? up : kForward;
    for (const Vec3& t : _tangents) {
        previous = NormalFor(t, up, previous);
        _normals.push_back(previous);
    }
}

float VertexPath::WrapTime(float t, EndOfPathInstruction end) {
    switch (end) {
        case EndOfPathInstruction::Loop:
            // Floor handles negative times too: -0.25 becomes 0.75. Exactly 1 becomes 0, the
            // start.
            return t - std::floor(t);
        case EndOfPathInstruction::Reverse: {
            // The period is 2, with the second half mirrored: 1.25 gives 0.75, and -0.25 gives m =
            // 1.75 and so 0.25.
            const float m = t - 2.0f * std::floor(t * 0.5f);  // in [0, 2)
            return m > 1.0f ? 2.0f - m : m;
        }
        case EndOfPathInstruction::Stop:
            return std::clamp(t, 0.0f, 1.0f);
    }
    return t;
}

// With 5 points, time 0.6 scales to 2.4: index 2, fraction 0.4. Time 1 scales to 4, but the index
// is held at 3 with fraction 1, so that index + 1 stays inside the arrays.
VertexPath::Sample VertexPath::Locate(float t, EndOfPathInstruction end) const {
    const float scaled = WrapTime(t, end) * static_cast<float>(_points.size() - 1);
    const size_t last = _points.size() - 2;
    const size_t index = std::min(static_cast<size_t>(std::max(0.0f, std::floor(scaled))), last);
    return {index, std::clamp(scaled - static_cast<float>(index), 0.0f, 1.0f)};
}

Vec3 VertexPath::GetPointAtTime(float t, EndOfPathInstruction end) const {
    const Sample s = Locate(t, end);
    return glm::mix(_points[s.index], _points[s.index + 1], s.fraction);
}

Vec3 VertexPath::GetDirectionAtTime(float t, EndOfPathInstruction end) const {
    const Sample s = Locate(t, end);
    const Vec3 d = glm::mix(_tangents[s.index], _tangents[s.index + 1], s.fraction);
    // Opposite tangents can cancel out halfway; the earlier vertex's tangent then stands in.
    return glm::length2(d) > 0.0f ? glm::normalize(d) : _tangents[s.index];
}

Vec3 VertexPath::GetNormalAtTime(float t, EndOfPathInstruction end) const {
    const Sample s = Locate(t, end);
    const Vec3 n = glm::mix(_normals[s.index], _normals[s.index + 1], s.fraction);
    return glm::length2(n) > 0.0f ? glm::normalize(n) : _normals[s.index];
}

Quat VertexPath::GetRotationAtTime(float t, EndOfPathInstruction end) const {
    return LookRotation(GetDirectionAtTime(t, end), GetNormalAtTime(t, end));
}

Vec3 VertexPath::GetPointAtDistance(float d, EndOfPathInstruction end) const {
    // The time may lie outside [0, 1], and the instruction is applied afterwards: distance 25 on
    // length 20 is 1.25, so Loop reads 0.25 and Reverse 0.75.
    return GetPointAtTime(TimeOfDistance(d), end);
}

Vec3 VertexPath::GetDirectionAtDistance(float d, EndOfPathInstruction end) const {
    return GetDirectionAtTime(TimeOfDistance(d), end);
}

Quat VertexPath::GetRotationAtDistance(float d, EndOfPathInstruction end) const {
    return GetRotationAtTime(TimeOfDistance(d), end);
}

// Tests every stretch between vertices, so the cost grows with length over spacing.
float VertexPath::GetClosestTimeOnPath(Vec3 p) const {
    float bestDistance = INFINITY;
    float bestTime = 0.0f;
    const float last = static_cast<float>(_points.size() - 1);
    for (size_t i = 0; i + 1 < _points.size(); ++i) {
        const Vec3 a = _points[i];
        const Vec3 ab = _points[i + 1] - a;
        const float len2 = glm::length2(ab);
        // Projects p onto the stretch and clamps to its ends; a stretch of no length uses its
        // first point.
        const float f = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        const float d2 = glm::length2(p - (a + ab * f));
        // Strictly nearer, so the earliest of equally near places wins.
        if (d2 < bestDistance) {
            bestDistance = d2;
            // The reverse of Locate: halfway along stretch 2 of a 5-point path is 2.5 / 4 = 0.625.
            bestTime = (static_cast<float>(i) + f) / last;
        }
    }
    return bestTime;
}

Vec3 VertexPath::GetClosestPointOnPath(Vec3 p) const {
    return GetPointAtTime(GetClosestTimeOnPath(p), EndOfPathInstruction::Stop);
}

}  // namespace engine
