/*
 * Turns the engine's enter and exit callbacks into events, skipping those without handlers.
 */
#include "game/Triggers/SimpleTrigger.h"

void SimpleTrigger::OnTriggerEnter(engine::Collider& other) {
    if (EnterTriggerEvent.HasHandlers()) EnterTriggerEvent.Invoke(other);
}

void SimpleTrigger::OnTriggerExit(engine::Collider& other) {
    if (ExitTriggerEvent.HasHandlers()) ExitTriggerEvent.Invoke(other);
}
