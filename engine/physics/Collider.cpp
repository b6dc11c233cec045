#include "engine/physics/Collider.h"

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
uint64_t g_nextColliderSequence = 1;
}

Collider::Collider() : _sequence(g_nextColliderSequence++) {}

Collider::~Collider() {
    if (_world) _world->Forget(*this, false);
}

void Collider::SetCenter(Vec3 value) {
    _center = value;
    MarkShapeChanged();
}

// The world is told rather than polling every collider each step: a horde's colliders lie all over
// the heap, and reading each one costs more than the rest of its upkeep.
void Collider::SetTrigger(bool value) {
    if (value == _isTrigger) return;
    _isTrigger = value;
    if (_world) _world->FlagsChanged(*this);
}

void Collider::MarkShapeChanged() {
    if (_world) _world->ShapeChanged(*this);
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
