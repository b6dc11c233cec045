#pragma once
// Raised once when the run ends, with the finish code: 0 defeat (the vehicle was destroyed),
// 1 victory (the last wave was completed), 2 the player left from the pause panel. The first code
// raised in a scene wins; later raises do nothing.
#include "engine/core/Event.h"
#include "game/Fernwick/Events/GameEventT.h"

namespace Fernwick {

class GameFinishedEvent : public GameEventT<int> {
  public:
    bool runOnce() const override { return true; }
    /// Publishes the manager's event of exactly this class (nullptr when it holds none).
    void OnAwake() override;

    /// The scene's instance, or nullptr before any manager initialised it.
    static GameFinishedEvent* EventObject() { return _eventObject; }
    // The calls below need an initialised instance; they stop the program, naming the fix, without one.
    static bool IsActive();
    /// The live scene's run has ended (any code). Unlike IsActive it is safe where no events manager is
    /// up (then false), so run pieces that also live outside a run can ask it every frame.
    static bool RunFinished();
    static void Invoke(int value);
    static void Register(engine::Action<int> action);
    static void UnRegister(const engine::Action<int>& action);

  private:
    static GameFinishedEvent& Live();

    inline static GameFinishedEvent* _eventObject = nullptr;
};

}  // namespace Fernwick
