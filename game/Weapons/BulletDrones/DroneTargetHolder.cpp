/*
 * Keeps the list of damageables in range up to date from the trigger's enter and exit events.
 */
#include "game/Weapons/BulletDrones/DroneTargetHolder.h"

void DroneTargetHolder::Start() {
    if (SimpleTrigger* volume = trigger.Get()) {
        volume->EnterTriggerEvent.Add(this, &DroneTargetHolder::OnEnter);
        volume->ExitTriggerEvent.Add(this, &DroneTargetHolder::OnExit);
    }
}

void DroneTargetHolder::OnDestroy() {
    if (SimpleTrigger* volume = trigger.Get()) {
        volume->EnterTriggerEvent.Remove(this, &DroneTargetHolder::OnEnter);
        volume->ExitTriggerEvent.Remove(this, &DroneTargetHolder::OnExit);
    }
    // Clearing comes after unsubscribing, so no later enter event can refill the list.
    _damageables.Clear();
}
