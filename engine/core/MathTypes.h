#pragma once
// Math vocabulary of the engine. Axes: +X right, +Y up, +Z forward (the renderer flips Z for OpenGL's
// camera), so "forward" of a rotation q is q * (0, 0, 1). Angles in the API are degrees.
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/norm.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};

inline Quat IdentityQuat() {
    return Quat(1.0f, 0.0f, 0.0f, 0.0f);
}

/// Rotation from Euler angles in degrees, applied Z first, then X, then Y (yaw last).
Quat Euler(Vec3 degrees);
inline Quat Euler(float x, float y, float z) {
    return Euler(Vec3(x, y, z));
}
/// Euler angles in degrees (each in [0, 360)) that Euler() turns back into q.
Vec3 EulerAngles(Quat q);
/// The rotation whose forward is `forward` and whose up is as close to `up` as possible.
/// A zero forward gives the identity.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);
/// Rotation of `degrees` about `axis`.
Quat AngleAxis(float degrees, Vec3 axis);

float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance);
float Clamp01(float v);
float InverseLerp(float a, float b, float v);

/// translate(position) * mat4_cast(rotation) * scale(scale), written out: the same numbers without the
/// two full products. Inline, as every transform and every posed part composes one.
inline Mat4 ComposePlacement(Vec3 position, Quat rotation, Vec3 scale) {
    const Mat4 r = glm::mat4_cast(rotation);
    return Mat4(Vec4(Vec3(r[0]) * scale.x, 0.0f), Vec4(Vec3(r[1]) * scale.y, 0.0f),
                Vec4(Vec3(r[2]) * scale.z, 0.0f), Vec4(position, 1.0f));
}

}  // namespace engine
