#include "game/Damageable/Enemies/EnemyMovers.h"

#include <typeinfo>

#include "game/Damageable/Enemies/EnemyMover.h"
#include "game/Fernwick/Events/GameEventsManager.h"
#include "game/Fernwick/Events/GameFinishedEvent.h"

bool EnemyMovers::RunFinished() const {
    return _event ? _event->isActive : Fernwick::GameFinishedEvent::RunFinished();
}

void EnemyMovers::BeginFrame() {
    // The manager (and so the event) of a scene changes only between frames.
    _event = dynamic_cast<const Fernwick::GameFinishedEvent*>(
        Fernwick::GameEventsManager::FindEventByType(typeid(Fernwick::GameFinishedEvent)));
    if (_movers.empty() || !RunFinished()) return;
    for (size_t i = 0; i < _movers.size();) {
        EnemyMover* mover = _movers[i];
        // One that is switched off halts when it is next switched on, as its own update would.
        if (mover && !mover->isActiveAndEnabled()) {
            ++i;
            continue;
        }
        if (mover) {
            mover->_restSlot = -1;
            mover->Halt();
        }
        _movers.EraseAt(i);
    }
}
