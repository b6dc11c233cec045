/*
 * Adds a separate random draw per axis to the transform's position; an x scale of 4 moves x by -2
 * to 2. Rotation plays no part. The flat version takes two draws from the shared simulation
 * stream, the full one three.
 */
#include "game/Qorv/Extensions/PositionInside.h"

#include "engine/core/Random.h"

namespace Qorv {

namespace {
float Offset(float scale) {
    const float half = scale * 0.5f;
    return engine::Random::Sim().Range(-half, half);
}
}  // namespace

engine::Vec3 PositionInsideXZ(const engine::Transform& transform) {
    const engine::Vec3 scale = transform.localScale();
    engine::Vec3 p = transform.position();
    p.x += Offset(scale.x);
    p.z += Offset(scale.z);
    return p;
}

engine::Vec3 PositionInsideXYZ(const engine::Transform& transform) {
    const engine::Vec3 scale = transform.localScale();
    engine::Vec3 p = transform.position();
    p.x += Offset(scale.x);
    p.y += Offset(scale.y);
    p.z += Offset(scale.z);
    return p;
}

}  // namespace Qorv
