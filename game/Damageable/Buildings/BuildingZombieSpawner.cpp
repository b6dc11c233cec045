/*
 * Waits for the tagged vehicle in a trigger volume, runs a timed bar and then starts the linked
 * spawner. Start subscribes, OnEnterTrigger swaps that subscription for the Timer coroutine, and
 * the building's destroyed event ends whichever of the two is pending. _listening records whether
 * the trigger subscription is still held.
 */
#include "game/Damageable/Buildings/BuildingZombieSpawner.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/Damageable/Buildings/Building.h"
#include "game/Damageable/Buildings/WorldFillBar.h"
#include "game/Damageable/Enemies/Zombie/EnemySpawner.h"
#include "game/Triggers/SimpleTrigger.h"

void BuildingZombieSpawner::Start() {
    if (Building* owner = building.Get())
        owner->DamageableDestroyedEvent.Add(this, &BuildingZombieSpawner::OnBuildingDestroyed);
    if (WorldFillBar* bar = fillerImage.Get()) bar->SetFill(0.0f);
    if (SimpleTrigger* volume = trigger.Get()) {
        volume->EnterTriggerEvent.Add(this, &BuildingZombieSpawner::OnEnterTrigger);
        _listening = true;
    }
}

void BuildingZombieSpawner::OnDestroy() {
    if (Building* owner = building.Get())
        owner->DamageableDestroyedEvent.Remove(this, &BuildingZombieSpawner::OnBuildingDestroyed);
    if (SimpleTrigger* volume = trigger.Get(); volume && _listening)
        volume->EnterTriggerEvent.Remove(this, &BuildingZombieSpawner::OnEnterTrigger);
}

bool BuildingZombieSpawner::IsTiming() const {
    return _timer && IsRunning(_timer);
}

void BuildingZombieSpawner::OnEnterTrigger(engine::Collider& other) {
    if (!other.CompareTag(kCarTag)) return;
    // Dropping the subscription makes this one-shot: a vehicle that leaves and returns starts no
    // second timer.
    if (SimpleTrigger* volume = trigger.Get())
        volume->EnterTriggerEvent.Remove(this, &BuildingZombieSpawner::OnEnterTrigger);
    _listening = false;
    _timer = StartCoroutine(Timer());
}

engine::Routine BuildingZombieSpawner::Timer() {
    float timer = 0.0f;
    while (timer < spawnDuration) {
        // With a duration of 3 and frames of 0.5 the bar is full after six passes; the clamp keeps
        // a long last frame from filling past 1.
        timer = std::clamp(timer + engine::Time::deltaTime(), 0.0f, spawnDuration);
        if (WorldFillBar* bar = fillerImage.Get())
            bar->SetFill(spawnDuration > 0.0f ? timer / spawnDuration : 1.0f);
        // The wait also follows the pass that fills the bar, so a building destroyed in between
        // still stops the release.
        co_await engine::WaitForEndOfFrame();
    }
    _released = true;
    if (EnemySpawner* spawner = enemySpawner.Get()) spawner->StartAttacking();
}

void BuildingZombieSpawner::OnBuildingDestroyed(IDamageable*) {
    // BuildingHealth can raise the event again for later hits; the cleared handle and flag make a
    // repeat do nothing.
    if (IsTiming()) StopCoroutine(_timer);
    _timer = {};
    // A ruin releases nothing, even when the vehicle only comes near after it fell.
    if (SimpleTrigger* volume = trigger.Get(); volume && _listening)
        volume->EnterTriggerEvent.Remove(this, &BuildingZombieSpawner::OnEnterTrigger);
    _listening = false;
}
