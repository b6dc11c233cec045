#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
uint64_t g_nextColliderSequence = 1;
}

namespace detail {
void Decompose(const Mat4& m, Vec3 localCenter, Placement& out) {
    for (int i = 0; i < 3; ++i) {
        const Vec3 column(m[i]);
        const float length = std::sqrt(glm::dot(column, column));
        if (length < 1e-12f) {
            out.axes[i] = Vec3(0.0f);
            out.axes[i][i] = 1.0f;
            out.scale[i] = 0.0f;
        } else {
            out.axes[i] = column / length;
            out.scale[i] = length;
        }
    }
    const Vec3 t(m[3]);
    out.origin = t + Vec3(m[0]) * localCenter.x + Vec3(m[1]) * localCenter.y + Vec3(m[2]) * localCenter.z;
}
}  // namespace detail

Collider::Collider() : _sequence(g_nextColliderSequence++) {}

Collider::~Collider() {
    if (_world) _world->Forget(*this, false);
}

void Collider::SetCenter(Vec3 value) {
    _center = value;
    MarkShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject().GetComponentInParent<Rigidbody>();
}

WorldShape Collider::worldShape() const {
    WorldShape shape;
    BuildShape(transform().localToWorldMatrix(), shape);
    return shape;
}

void Collider::OnEnable() {
    gameObject().scene().Service<PhysicsWorld>().Register(*this);
}

void Collider::OnDisable() {
    if (_world) _world->Unregister(*this);
}

void Collider::OnDestroy() {
    if (_world) _world->Forget(*this, true);
}

}  // namespace engine
