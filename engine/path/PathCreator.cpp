/*
 * Keeps a Bézier path beside the vertex path sampled from it and answers queries in world space. A
 * query reads the local vertex path and takes the result through the object's transform;
 * nearest-point queries first bring the world point into local space. SetPath has to come before
 * any query, because the accessors assert that a path exists.
 */
#include "engine/path/PathCreator.h"

#include <cassert>

#include "engine/core/Transform.h"

namespace engine {

PathCreator::PathCreator(BezierPath path, float spacing) {
    SetPath(std::move(path), spacing);
}

void PathCreator::SetPath(BezierPath path, float spacing) {
    // Sampled before the next line moves the path away; in the other order the samples would come
    // from a moved-from path.
    _vertex.emplace(path, spacing);
    _bezier.emplace(std::move(path));
}

const BezierPath& PathCreator::bezierPath() const {
    assert(_bezier && "PathCreator: no path set; call SetPath first");
    return *_bezier;
}

const VertexPath& PathCreator::localPath() const {
    assert(_vertex && "PathCreator: no path set; call SetPath first");
    return *_vertex;
}

Vec3 PathCreator::ToWorldDirection(Vec3 local) const {
    // The 3×3 part leaves out translation, so moving the object does not bend a direction. Scale
    // can change its length, hence the normalising below, which a zero vector skips.
    const Vec3 world = glm::mat3(transform().localToWorldMatrix()) * local;
    return glm::length2(world) > 0.0f ? glm::normalize(world) : world;
}

Quat PathCreator::ToWorldRotation(float t, EndOfPathInstruction end) const {
    const VertexPath& p = localPath();
    return LookRotation(ToWorldDirection(p.GetDirectionAtTime(t, end)),
                        ToWorldDirection(p.GetNormalAtTime(t, end)));
}

Vec3 PathCreator::GetPointAtTime(float t, EndOfPathInstruction end) const {
    return transform().TransformPoint(localPath().GetPointAtTime(t, end));
}

Vec3 PathCreator::GetPointAtDistance(float d, EndOfPathInstruction end) const {
    return transform().TransformPoint(localPath().GetPointAtDistance(d, end));
}

Vec3 PathCreator::GetDirectionAtTime(float t, EndOfPathInstruction end) const {
    return ToWorldDirection(localPath().GetDirectionAtTime(t, end));
}

Vec3 PathCreator::GetDirectionAtDistance(float d, EndOfPathInstruction end) const {
    return ToWorldDirection(localPath().GetDirectionAtDistance(d, end));
}

Quat PathCreator::GetRotationAtTime(float t, EndOfPathInstruction end) const {
    return ToWorldRotation(t, end);
}

Quat PathCreator::GetRotationAtDistance(float d, EndOfPathInstruction end) const {
    const float len = length();
    // Distance 5 on a path of length 20 is time 0.25. A path of no length uses time 0 instead of
    // dividing by zero.
    return ToWorldRotation(len > 0.0f ? d / len : 0.0f, end);
}

float PathCreator::GetClosestTimeOnPath(Vec3 worldPoint) const {
    return localPath().GetClosestTimeOnPath(transform().InverseTransformPoint(worldPoint));
}

float PathCreator::GetClosestDistanceAlongPath(Vec3 worldPoint) const {
    return GetClosestTimeOnPath(worldPoint) * length();
}

Vec3 PathCreator::GetClosestPointOnPath(Vec3 worldPoint) const {
    // With Loop, a nearest time of exactly 1 would wrap to 0 and give the start of the path; Stop
    // keeps it at the end.
    return GetPointAtTime(GetClosestTimeOnPath(worldPoint), EndOfPathInstruction::Stop);
}

}  // namespace engine
