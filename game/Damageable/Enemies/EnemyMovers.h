#pragma once
// What the movers of a scene share. Every mover asks each frame whether the run has ended; the answer
// is read here from the scene's live end event, found once a frame, not looked up by each of thousands.
//
// Movers with nothing left to do each frame (closed in on their target, whose agents chase it by
// themselves, or dead) leave the per-frame Update and wait here for the run's end, which halts them
// all in one pass at the start of the next frame: before anything of that frame reads them, as the end
// is raised by a bite, the wave loop or a contact, all of which come after the frame's updates.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

class EnemyMover;
namespace Fernwick {
class GameFinishedEvent;
}

class EnemyMovers : public engine::SceneService {
  public:
    using SceneService::SceneService;

    /// Kept by the movers themselves; `slot` is the mover's own place in the list.
    void Add(EnemyMover& mover, int& slot);
    void Remove(int& slot);
    size_t size() const { return _movers.size(); }
    /// The scene's run has ended (as GameFinishedEvent::RunFinished says, at any moment of the frame).
    bool RunFinished() const;

    void BeginFrame() override;

  private:
    void EraseAt(size_t i);

    std::vector<engine::Ref<EnemyMover>> _movers;
    // The live end event as found at the start of this frame (an asset that lives for the process);
    // null before the first frame start, or in a scene without an events manager.
    const Fernwick::GameFinishedEvent* _event = nullptr;
};
