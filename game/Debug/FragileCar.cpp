#include "game/Debug/FragileCar.h"

#include "game/Damageable/Car/RunnerHealth.h"

void FragileCar::Update() {
    RunnerHealth* health = GetComponent<RunnerHealth>();
    if (health && health->CurrentHealth() > kHealth) health->SetCurrentHealth(kHealth);
}
