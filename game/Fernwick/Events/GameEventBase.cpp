#include "game/Fernwick/Events/GameEventBase.h"

namespace Fernwick {

void GameEventBase::Clear() {
    isActive = false;
}

void GameEventBase::ResetActivation() {
    isActive = false;
}

bool GameEventBase::CanRaise() {
    if (runOnce() && isActive) return false;
    // Set before any listener runs: a raise into silence spends a run-once event too.
    isActive = true;
    return true;
}

}  // namespace Fernwick
