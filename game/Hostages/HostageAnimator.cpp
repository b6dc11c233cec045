/*
 * Animates the rider in code from named parameters, writing the model's local position and
 * rotation every frame.
 */
#include "game/Hostages/HostageAnimator.h"

#include <cmath>

#include "engine/core/MathTypes.h"
#include "engine/core/Time.h"

float HostageAnimator::GetFloat(std::string_view name) const {
    auto it = _floats.find(std::string(name));
    return it == _floats.end() ? 0.0f : it->second;
}

void HostageAnimator::Update() {
    engine::GameObject* node = model.Get();
    if (!node) return;
    _time += engine::Time::deltaTime();
    // The absolute sine peaks twice per turn, so 2.2 turns a second give 4.4 bobs; an offset of
    // 0.25 puts one rider at its peak while another is down.
    const float phase = (_time * kStepsPerSecond + GetFloat("WalkingOffset")) * 2.0f * 3.14159265f;
    const float bob = GetBool("Walking") ? std::abs(std::sin(phase)) * kBobHeight : 0.0f;
    node->transform().SetLocalPosition({0.0f, bob, 0.0f});
    node->transform().SetLocalRotation(
        engine::Euler(GetFloat("Forward") * kLeanDegrees, 0.0f, -GetFloat("Right") * kLeanDegrees));
}
