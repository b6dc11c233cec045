/*
 * Turns pushes on a body into acceleration held for the next fixed step or an immediate velocity
 * change, and keeps the body registered with the scene's PhysicsWorld while enabled.
 */
#include "engine/physics/Rigidbody.h"

#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    assert((mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange || mass > 0.0f) &&
           "Rigidbody::AddForce: set a positive mass before adding a mass-scaled force");
    switch (mode) {
        case ForceMode::Force:
            // Calls before a step add up; a force of 10 on mass 2 contributes 5.
            _pendingAcceleration += force / mass;
            break;
        case ForceMode::Acceleration:
            _pendingAcceleration += force;
            break;
        case ForceMode::Impulse:
            velocity += force / mass;
            break;
        case ForceMode::VelocityChange:
            velocity += force;
            break;
    }
}

void Rigidbody::OnEnable() {
    gameObject().scene().Service<PhysicsWorld>().Register(*this);
    _registered = true;
}

void Rigidbody::OnDisable() {
    if (!_registered) return;
    // With no world found there is nothing to leave, but the flag below is still cleared.
    if (auto* world = gameObject().scene().FindService<PhysicsWorld>()) world->Unregister(*this);
    _registered = false;
}

}  // namespace engine
