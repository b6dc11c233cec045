/*
 * Hands an agent's orders and settings to the scene's NavMeshWorld, which moves it, and reads its
 * state back from there. OnEnable has to come first: it sets _world and registers the agent, which
 * gives it a _slot (crowd) or a _hordeIndex (horde), and orders to move need one of the two.
 * _world stays set after disabling, so a non-null _world does not mean the agent is enabled.
 * Setters store the value here before pushing it, so what is set while disabled is picked up at
 * the next registration.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshWorld.h"

namespace engine {

void NavMeshAgent::OnEnable() {
    _world = &gameObject().scene().Service<NavMeshWorld>();
    _world->Register(*this);
}

void NavMeshAgent::OnDisable() {
    if (_world) _world->Unregister(*this);
}

bool NavMeshAgent::SetDestination(Vec3 target) {
    // The chase ends even when the destination is then refused; left on, it would set its own
    // point again at the next step.
    StopChase();
    return _world && (_slot >= 0 || _hordeIndex >= 0) && _world->SetDestination(*this, target);
}

void NavMeshAgent::Chase(GameObject& target, float behind, Vec3 offset) {
    if (_world) {
        _world->SetChase(*this, Ref<GameObject>(target), behind, offset);
        return;
    }
    // Never enabled so far: the chase waits in the course, from which Register copies it for a
    // horde agent.
    Course& c = course();
    c.chaseTarget = Ref<GameObject>(target);
    c.chaseBehind = behind;
    c.chaseOffset = offset;
}

void NavMeshAgent::StopChase() {
    if (_world) {
        _world->SetChase(*this, Ref<GameObject>(), 0.0f, Vec3(0.0f));
        return;
    }
    if (_course) _course->chaseTarget.Reset();
}

bool NavMeshAgent::isChasing() const {
    return _world ? _world->IsChasing(*this) : static_cast<bool>(courseOrNone().chaseTarget);
}

void NavMeshAgent::ResetPath() {
    StopChase();
    if (!_world) {
        _hasPath = false;
        return;
    }
    _world->SetHasPath(*this, false);
    // False leaves the velocity alone, so the agent can slow down; SetIsStopped passes true, which
    // zeroes it.
    if (_slot >= 0 || _hordeIndex >= 0) _world->StopMoving(*this, false);
}

Vec3 NavMeshAgent::destination() const {
    return _world ? _world->Destination(*this) : courseOrNone().destination;
}

bool NavMeshAgent::hasPath() const {
    return _world ? _world->HasPath(*this) : _hasPath;
}

void NavMeshAgent::SetStoppingDistance(float value) {
    _stoppingDistance = value;
    if (_world) _world->PushHordeState(*this);
}

void NavMeshAgent::SetUpdatePosition(bool value) {
    _updatePosition = value;
    if (_world) _world->PushHordeState(*this);
}

void NavMeshAgent::SetUpdateRotation(bool value) {
    _updateRotation = value;
    if (_world) _world->PushHordeState(*this);
}

bool NavMeshAgent::Warp(Vec3 position) {
    return _world && (_slot >= 0 || _hordeIndex >= 0) && _world->Place(*this, position, false);
}

void NavMeshAgent::SetMotion(NavMotion value) {
    if (_motion == value) return;
    const bool registered = _world && (_slot >= 0 || _hordeIndex >= 0);
    // Register picks crowd or horde by _motion, so the value changes between the two calls;
    // Unregister goes by the index held and frees the old place.
    if (registered) _world->Unregister(*this);
    _motion = value;
    if (registered) _world->Register(*this);
}

void NavMeshAgent::SetSpeed(float value) {
    _speed = value;
    if (_world) _world->PushParameters(*this);
}

void NavMeshAgent::SetAngularSpeed(float value) {
    _angularSpeed = value;
    if (_world) _world->PushParameters(*this);
}

void NavMeshAgent::SetAcceleration(float value) {
    _acceleration = value;
    if (_world) _world->PushParameters(*this);
}

void NavMeshAgent::SetRadius(float value) {
    _radius = value;
    if (_world) _world->PushParameters(*this);
}

void NavMeshAgent::SetHeight(float value) {
    _height = value;
    if (_world) _world->PushParameters(*this);
}

void NavMeshAgent::SetObstacleAvoidance(NavAvoidance quality) {
    _avoidance = quality;
    if (_world) _world->PushParameters(*this);
}

void NavMeshAgent::SetIsStopped(bool value) {
    if (_stopped == value) return;
    _stopped = value;
    if (!_world || (_slot < 0 && _hordeIndex < 0)) return;
    // Pushed before any SetDestination below: a horde link still marked stopped would only record
    // the destination and not start moving.
    _world->PushHordeState(*this);
    if (_stopped) {
        _world->StopMoving(*this, true);
    } else if (hasPath()) {
        _world->SetHasPath(*this, false);  // asked afresh: the crowd dropped the old request when stopping
        _world->SetDestination(*this, destination());
    }
}

float NavMeshAgent::remainingDistance() const {
    return _world ? _world->RemainingDistance(*this) : 0.0f;
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
    return _world ? _world->PathStatus(*this) : NavMeshPathStatus::Invalid;
}

Vec3 NavMeshAgent::steeringTarget() const {
    return _world ? _world->SteeringTarget(*this) : transform().position();
}

Vec3 NavMeshAgent::velocity() const {
    return _world ? _world->Velocity(*this, false) : Vec3(0.0f);
}

Vec3 NavMeshAgent::desiredVelocity() const {
    return _world ? _world->Velocity(*this, true) : Vec3(0.0f);
}

bool NavMeshAgent::isOnNavMesh() const {
    // A crowd index is held only once placed on the mesh, but a horde index comes with
    // registration, so there the body's onGrid decides.
    return _crowdIndex >= 0 || (_world && _hordeIndex >= 0 && _world->OnHordeGrid(*this));
}

}  // namespace engine
