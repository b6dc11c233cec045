/*
 * Listens to the drone's damage event and ends the drone at the first hit, then tells the
 * process-wide listeners.
 */
#include "game/LevelUpDrone/LevelUpDroneHealth.h"

#include "game/LevelUpDrone/LevelUpDrone.h"

engine::Event<LevelUpDrone&>& LevelUpDroneHealth::ShotDownEvent() {
    static engine::Event<LevelUpDrone&> event;
    return event;
}

void LevelUpDroneHealth::Start() {
    if (!drone) return;
    _onTakeDamage = engine::Action<DamagePack&>::Bind(this, &LevelUpDroneHealth::OnTakeDamage);
    drone->TakeDamageEvent.Add(_onTakeDamage);
    _subscribed = true;
}

void LevelUpDroneHealth::OnDestroy() {
    if (_subscribed && drone) drone->TakeDamageEvent.Remove(_onTakeDamage);
}

void LevelUpDroneHealth::OnTakeDamage(DamagePack&) {
    if (!drone || !drone->IsActive()) return;
    Hit -= 1.0f;
    // Cleared before the announcement, so a hit arriving from within a listener is ignored.
    drone->SetInactive();
    drone->DamageableDestroyedEvent.Invoke(drone.Get());
    // The reference is fetched again because a listener may have destroyed the drone.
    if (LevelUpDrone* shot = drone.Get()) ShotDownEvent().Invoke(*shot);
}
