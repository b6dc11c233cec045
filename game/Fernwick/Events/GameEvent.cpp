/*
 * Raise asks CanRaise before looking for listeners, so the event is marked as raised even when
 * nobody is registered; Clear resets that mark and drops the callbacks.
 */
#include "game/Fernwick/Events/GameEvent.h"

namespace Fernwick {

bool GameEvent::hasListener() const {
    return listener.HasHandlers();
}

void GameEvent::Clear() {
    GameEventBase::Clear();
    listener.Clear();
}

void GameEvent::Raise() {
    if (!CanRaise()) return;
    if (hasListener()) listener.Invoke();
}

void GameEvent::RegisterListener(engine::Action<> action) {
    listener.Add(std::move(action));
}

void GameEvent::UnRegisterListener(const engine::Action<>& action) {
    listener.Remove(action);
}

}  // namespace Fernwick
