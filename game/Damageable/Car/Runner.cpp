/*
 * Relays hits on the vehicle to its listeners and carries out its end. Start enters it in the
 * damageables registry, TakeDamage passes the pack on by reference, and a listener that finds the
 * health used up calls DestroyDamageable, which takes it out again and reports the finished run.
 */
#include "game/Damageable/Car/Runner.h"

#include <cassert>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/Damageable/DamageablesManager.h"
#include "game/Fernwick/Events/GameFinishedEvent.h"

Runner* Runner::Instance() {
    // A vehicle already marked for destruction still resolves until it is gone, so it is not
    // served from the cache and the scene is searched again.
    if (Runner* cached = _instance.Get(); cached && !cached->IsDestroyRequested()) return cached;
    _instance = engine::Ref<Runner>(engine::FindFirstObjectByType<Runner>(true));
    return _instance.Get();
}

const std::string& Runner::DamageableType() const {
    assert(typeHolder && "Runner: set typeHolder to the game's DamageableTypeHolder");
    return typeHolder->carType;
}

engine::Transform& Runner::HitPoint() {
    if (engine::GameObject* point = hitPoint.Get()) return point->transform();
    return transform();
}

void Runner::Start() {
    if (DamageablesManager* manager = DamageablesManager::Instance()) {
        manager->AddDamageable(this);
    } else {
        engine::Log::Warn("Runner '{}': no DamageablesManager in the scene; zombies will find no target",
                          gameObject().name());
    }
}

void Runner::TakeDamage(DamagePack& damage) {
    // The result stands once the run has ended: whatever still reaches the car changes nothing.
    if (Fernwick::GameFinishedEvent::RunFinished()) return;
    TakeDamageEvent.Invoke(damage);
}

void Runner::DestroyDamageable() {
    CanTakeDamage = false;
    // Listeners hear of the end while the vehicle is still registered and before the run is
    // reported as finished.
    DamageableDestroyedEvent.Invoke(this);
    if (DamageablesManager* manager = DamageablesManager::Instance()) manager->RemoveDamageable(this);
    Fernwick::GameFinishedEvent::Invoke(0);
    engine::Destroy(gameObject());
}
