#pragma once
// The events manager of the game's scenes: publishes GameFinishedEvent and GameStartEvent. It wakes
// before every other component of its scene, so their accessors are set when anyone registers.
#include <vector>

#include "game/Fernwick/Events/EventsManagerBase.h"

namespace Fernwick {

class GameFinishedEvent;
class GameStartEvent;
struct GameEventAssets;

class GameEventsManager : public EventsManagerBase<GameEventsManager> {
  public:
    static constexpr int kExecutionOrder = -3000;

    GameEventsManager() = default;
    /// References both events of `assets`, which must outlive the manager (they live for the process).
    explicit GameEventsManager(GameEventAssets& assets);
    GameEventsManager(GameFinishedEvent* finished, GameStartEvent* start);

    // Authored references, in this order (equal InitOrder keeps it).
    GameFinishedEvent* gameFinishedEvent = nullptr;
    GameStartEvent* gameStartEvent = nullptr;

  protected:
    std::vector<GameEventBase*> DeclaredEvents() const override;
};

}  // namespace Fernwick
