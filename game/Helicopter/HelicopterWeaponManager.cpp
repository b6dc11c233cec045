#include "game/Helicopter/HelicopterWeaponManager.h"

#include "engine/input/Input.h"

void HelicopterWeaponManager::Update() {
    // A tap that begins and ends within one frame still fires one shot's worth: start, then end.
    if (engine::Input::GetMouseButtonDown(0)) ShootingStartEvent.Invoke();
    if (engine::Input::GetMouseButtonUp(0)) ShootingEndEvent.Invoke();
}
