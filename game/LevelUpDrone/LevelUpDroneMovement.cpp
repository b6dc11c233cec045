/*
 * Finds the vehicle once in Start and eases the drone towards its station each frame until the
 * drone turns inactive, which leaves the transform to the crash routine.
 */
#include "game/LevelUpDrone/LevelUpDroneMovement.h"

#include <algorithm>

#include "game/Damageable/Car/Runner.h"
#include "game/LevelUpDrone/LevelUpDrone.h"

void LevelUpDroneMovement::Start() {
    if (Runner* runner = Runner::Instance()) _followTarget = runner->gameObject();
}

void LevelUpDroneMovement::Update() {
    if (!_canMove || !_followTarget || !drone || !drone->IsActive()) return;
    const engine::Transform& car = _followTarget->transform();
    const engine::Vec3 target = car.position() + car.rotation() * followOffset;
    const engine::Vec3 from = transform().position();
    // At speed 10, a 0.02 second frame closes a fifth of the gap; the clamp stops frames over 0.1
    // seconds from overshooting.
    const float t = std::clamp(engine::Time::deltaTime() * speed, 0.0f, 1.0f);
    transform().SetPosition(from + (target - from) * t);
}
