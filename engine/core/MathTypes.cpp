/*
 * Rotation and interpolation helpers on top of glm, with angles in degrees at the interface and
 * radians inside. The Euler functions share one order, qy * qx * qz, so changing it in one means
 * changing the other.
 */
#include "engine/core/MathTypes.h"

#include <cmath>

namespace engine {

Quat Euler(Vec3 degrees) {
    const Vec3 r = glm::radians(degrees);
    const Quat qx = glm::angleAxis(r.x, kRight);
    const Quat qy = glm::angleAxis(r.y, kUp);
    const Quat qz = glm::angleAxis(r.z, kForward);
    // Applied to a vector, this turns about z first, then x, then y.
    return qy * qx * qz;
}

Vec3 EulerAngles(Quat q) {
    // Inverse of qy * qx * qz: read the rotation matrix in that order.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float sx = -m[2][1];
    float x, y, z;
    // Near x = ±90 degrees, y and z turn about the same axis and cannot be told apart, so z is set
    // to 0 and y takes the whole turn.
    if (std::abs(sx) < 0.9999f) {
        x = std::asin(sx);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    Vec3 deg = glm::degrees(Vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        deg[i] = std::fmod(deg[i], 360.0f);
        // fmod keeps the sign, so -30 becomes 330 here.
        if (deg[i] < 0.0f) deg[i] += 360.0f;
    }
    return deg;
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    if (glm::length2(forward) < 1e-12f) return IdentityQuat();
    const Vec3 f = glm::normalize(forward);
    Vec3 r = glm::cross(up, f);
    // Also reached when up is zero.
    if (glm::length2(r) < 1e-12f) {
        // Forward parallel to up: pick any right that is perpendicular.
        r = glm::cross(std::abs(f.x) < 0.9f ? kRight : kForward, f);
        r = glm::cross(r, f);
    }
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

Quat AngleAxis(float degrees, Vec3 axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself prevents overshoot: from 9 to 10 by 2 gives 10, from 3 gives 5.
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance) {
    const Vec3 d = target - current;
    const float len = glm::length(d);
    if (len <= maxDistance || len == 0.0f) return target;
    return current + d / len * maxDistance;
}

float Clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

float InverseLerp(float a, float b, float v) {
    // Equal ends would divide by zero. Reversed ends work: a = 10, b = 0, v = 2.5 gives 0.75.
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}

}  // namespace engine
