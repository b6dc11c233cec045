#pragma once
// Raised once when the player taps to start the run.
#include "game/Fernwick/Events/SimpleGameEvent.h"

namespace Fernwick {

class GameStartEvent : public SimpleGameEvent<GameStartEvent> {
  public:
    bool runOnce() const override { return true; }
};

}  // namespace Fernwick
