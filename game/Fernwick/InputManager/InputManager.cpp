/*
 * Turns mouse button 0 into a joystick. Awake converts the screen fractions to pixels once; Update
 * then starts a touch on a press off the UI, ends it on release, and in between turns the
 * pointer's offset from the centre into a direction and a power.
 */
#include "game/Fernwick/InputManager/InputManager.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace Fernwick {

namespace {
float ShorterSide() {
    const engine::InputSystem* input = engine::InputSystem::Current();
    // Without an input system, the default fractions give radii of 21.6 and 129.6.
    if (!input) return 1080.0f;
    return static_cast<float>(std::min(input->screenWidth(), input->screenHeight()));
}
}  // namespace

void InputManager::Awake() {
    _maxDragRadius = _dragMax * ShorterSide();
    _minDragRadius = _dragMin * ShorterSide();
}

void InputManager::Update() {
    const engine::Vec2 p = engine::Input::mousePosition();
    const engine::Vec3 pointer(p.x, p.y, 0.0f);
    if (engine::Input::GetMouseButtonDown(0) && !engine::ui::IsPointerOverUi()) {
        _isTouching = true;
        OnTouchEvent.Invoke(true);
        CenterPos = HandlePos = pointer;
    }
    if (!_isTouching) return;
    if (!engine::Input::GetMouseButton(0)) {
        IsDragging = false;
        _isTouching = false;
        OnTouchEvent.Invoke(false);
        return;
    }
    HandlePos = pointer;
    const engine::Vec3 offset = pointer - CenterPos;
    const float length = glm::length(offset);
    const float r = std::min(length, _maxDragRadius);
    // A near-zero offset has no direction, and dividing by its length could give NaN.
    const engine::Vec3 u = length <= 0.00001f ? engine::Vec3(0.0f) : offset / length;
    // Stays set until release, so moving back inside the minimum radius does not end the drag.
    if (r >= _minDragRadius) IsDragging = true;
    if (!IsDragging) return;
    if (_freeMove) {
        const float follow = std::clamp(_handleFollowSpeed * engine::Time::deltaTime(), 0.0f, 1.0f);
        // Within the maximum radius the target equals CenterPos and nothing moves. With a maximum
        // of 120 and the pointer 150 away, the target lies 30 nearer the pointer.
        CenterPos += ((pointer - u * r) - CenterPos) * follow;
    }
    // At zero offset the last direction is kept, since a zero vector cannot be normalised.
    if (glm::length(u * r) > 0.0f) _worldDirection = glm::normalize(engine::Vec3(u.x * r, 0.0f, u.y * r));
    const float power = _distanceSensitive && _maxDragRadius > 0.0f ? r / _maxDragRadius : 1.0f;
    OnDragEvent.Invoke(_worldDirection, power);
}

}  // namespace Fernwick
