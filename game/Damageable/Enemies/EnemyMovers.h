#pragma once
// What the movers of a scene share. Every mover asks each frame whether the run has ended; the answer
// is read here from the scene's live end event, found once a frame, not looked up by each of thousands.
//
// Movers with nothing left to do each frame (closed in on their target, whose agents chase it by
// themselves, or dead) leave the per-frame Update and wait here for the run's end, which halts them
// all in one pass at the start of the next frame: before anything of that frame reads them, as the end
// is raised by a bite, the wave loop or a contact, all of which come after the frame's updates.

#include "engine/core/Scene.h"
#include "game/Damageable/Enemies/EnemyMover.h"
#include "game/Tools/SlotList.h"

namespace Fernwick {
class GameFinishedEvent;
}

class EnemyMovers : public engine::SceneService {
  public:
    using SceneService::SceneService;

    /// Kept by the movers themselves; `slot` is the mover's own place in the list.
    void Add(EnemyMover& mover) { _movers.Add(mover); }
    void Remove(int& slot) { _movers.Remove(slot); }
    size_t size() const { return _movers.size(); }
    /// The scene's run has ended (as GameFinishedEvent::RunFinished says, at any moment of the frame).
    bool RunFinished() const;

    void BeginFrame() override;

  private:
    SlotList<EnemyMover, &EnemyMover::_restSlot> _movers;
    // The live end event as found at the start of this frame (an asset that lives for the process);
    // null before the first frame start, or in a scene without an events manager.
    const Fernwick::GameFinishedEvent* _event = nullptr;
};
