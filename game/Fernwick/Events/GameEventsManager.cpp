/*
 * Passes the scene's two authored events to the base manager; the constructors only keep pointers,
 * so the events must live elsewhere.
 */
#include "game/Fernwick/Events/GameEventsManager.h"

#include "game/Fernwick/Events/GameEventAssets.h"
#include "game/Fernwick/Events/GameFinishedEvent.h"
#include "game/Fernwick/Events/GameStartEvent.h"

namespace Fernwick {

GameEventsManager::GameEventsManager(GameEventAssets& assets)
    : GameEventsManager(&assets.gameFinishedEvent, &assets.gameStartEvent) {}

GameEventsManager::GameEventsManager(GameFinishedEvent* finished, GameStartEvent* start)
    : gameFinishedEvent(finished), gameStartEvent(start) {}

std::vector<GameEventBase*> GameEventsManager::DeclaredEvents() const {
    // Either entry may be null, since the default constructor leaves both unset.
    return {gameFinishedEvent, gameStartEvent};
}

}  // namespace Fernwick
