#include "game/Debug/FragileCar.h"

#include "game/Damageable/Car/RunnerHealth.h"
#include "game/Damageable/DamagePack.h"

void FragileCar::Update() {
    RunnerHealth* health = GetComponent<RunnerHealth>();
    if (!health) return;
    if (health->CurrentHealth() > kHealth) health->SetCurrentHealth(kHealth);
    _age += engine::Time::deltaTime();
    // Through the car's own damage path, so the defeat is the one a bite would give; it is tried
    // again each frame while the car cannot be hurt (before the start, behind a panel).
    if (_age >= kSecondsToLast && health->CurrentHealth() > 0.0f) {
        DamagePack breakdown;
        breakdown.Damage = kHealth;
        health->OnTakeDamage(breakdown);
    }
}
