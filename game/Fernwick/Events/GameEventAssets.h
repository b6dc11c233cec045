#pragma once
// The game's run-event assets. The app creates one for the whole process and each scene builder hands
// it to that scene's GameEventsManager; it must outlive every scene.
#include "game/Fernwick/Events/GameFinishedEvent.h"
#include "game/Fernwick/Events/GameStartEvent.h"

namespace Fernwick {

struct GameEventAssets {
    GameFinishedEvent gameFinishedEvent;
    GameStartEvent gameStartEvent;
};

}  // namespace Fernwick
