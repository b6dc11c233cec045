/*
 * Start registers two handlers that set MovementDirection, Update moves the object by it each
 * frame, and OnDestroy removes both handlers again.
 */
#include "game/Fernwick/InputManager/TestRide.h"

namespace Fernwick {

void TestRide::Start() {
    if (!inputProvider) return;
    inputProvider->AddOnTouch(engine::Action<bool>::Bind(this, &TestRide::OnTouch));
    inputProvider->AddOnDrag(engine::Action<engine::Vec3, float>::Bind(this, &TestRide::OnDrag));
    _registered = true;
}

void TestRide::OnDestroy() {
    // The flag stays false when Start found no provider, so there is nothing to remove.
    if (!_registered || !inputProvider) return;
    _registered = false;
    inputProvider->RemoveOnTouch(engine::Action<bool>::Bind(this, &TestRide::OnTouch));
    inputProvider->RemoveOnDrag(engine::Action<engine::Vec3, float>::Bind(this, &TestRide::OnDrag));
}

void TestRide::Update() {
    // At Speed 5 and power 0.5, a 0.02 s frame covers 0.05 units.
    transform().Translate(transform().rotation() * (MovementDirection * Speed * engine::Time::deltaTime()));
}

}  // namespace Fernwick
