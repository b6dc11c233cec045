#include "game/Damageable/Enemies/EnemyMovers.h"

#include <typeinfo>

#include "game/Damageable/Enemies/EnemyMover.h"
#include "game/Fernwick/Events/GameEventsManager.h"
#include "game/Fernwick/Events/GameFinishedEvent.h"

void EnemyMovers::Add(EnemyMover& mover, int& slot) {
    if (slot >= 0) return;
    slot = static_cast<int>(_movers.size());
    _movers.emplace_back(mover);
}

void EnemyMovers::Remove(int& slot) {
    if (slot < 0 || static_cast<size_t>(slot) >= _movers.size()) return;
    EraseAt(static_cast<size_t>(slot));
    slot = -1;
}

// Moves the last entry into place i and tells its (live) mover where it now is.
void EnemyMovers::EraseAt(size_t i) {
    _movers[i] = _movers.back();
    _movers.pop_back();
    if (i < _movers.size()) {
        if (EnemyMover* moved = _movers[i].Get()) moved->_restSlot = static_cast<int>(i);
    }
}

bool EnemyMovers::RunFinished() const {
    return _event ? _event->isActive : Fernwick::GameFinishedEvent::RunFinished();
}

void EnemyMovers::BeginFrame() {
    // The manager (and so the event) of a scene changes only between frames.
    _event = dynamic_cast<const Fernwick::GameFinishedEvent*>(
        Fernwick::GameEventsManager::FindEventByType(typeid(Fernwick::GameFinishedEvent)));
    if (_movers.empty() || !RunFinished()) return;
    for (size_t i = 0; i < _movers.size();) {
        EnemyMover* mover = _movers[i].Get();
        // One that is switched off halts when it is next switched on, as its own update would.
        if (mover && !mover->isActiveAndEnabled()) {
            ++i;
            continue;
        }
        if (mover) {
            mover->_restSlot = -1;
            mover->Halt();
        }
        EraseAt(i);
    }
}
