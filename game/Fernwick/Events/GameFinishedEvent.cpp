/*
 * Connects the event's static calls to one instance. OnAwake looks that instance up through the
 * manager and keeps it; IsActive, Invoke, Register and UnRegister then reach it through Live,
 * which aborts while the pointer is null. RunFinished does a fresh lookup instead.
 */
#include "game/Fernwick/Events/GameFinishedEvent.h"

#include <typeinfo>
#include <utility>

#include "game/Fernwick/Events/GameEventsManager.h"
#include "game/Fernwick/Events/RequireInitialised.h"

namespace Fernwick {

void GameFinishedEvent::OnAwake() {
    _eventObject =
        dynamic_cast<GameFinishedEvent*>(GameEventsManager::FindEventByType(typeid(GameFinishedEvent)));
}

GameFinishedEvent& GameFinishedEvent::Live() {
    return RequireInitialised(
        _eventObject,
        "GameFinishedEvent was used before a GameEventsManager referencing it woke: add a "
        "GameEventsManager with the game's event assets to the scene");
}

bool GameFinishedEvent::IsActive() {
    return Live().isActive;
}

bool GameFinishedEvent::RunFinished() {
    // Through the live manager, not _eventObject: that pointer outlives the scene that set it.
    const auto* event =
        dynamic_cast<GameFinishedEvent*>(GameEventsManager::FindEventByType(typeid(GameFinishedEvent)));
    // A failed lookup gives null and reads as not finished, so this path never reaches the abort
    // in Live.
    return event && event->isActive;
}

void GameFinishedEvent::Invoke(int value) {
    Live().Raise(value);
}

void GameFinishedEvent::Register(engine::Action<int> action) {
    Live().RegisterListener(std::move(action));
}

void GameFinishedEvent::UnRegister(const engine::Action<int>& action) {
    Live().UnRegisterListener(action);
}

}  // namespace Fernwick
