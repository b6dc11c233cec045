#pragma once
// A run event without payload.
#include "engine/core/Event.h"
#include "game/Fernwick/Events/GameEventBase.h"

namespace Fernwick {

class GameEvent : public GameEventBase {
  public:
    bool hasListener() const override;
    /// Also drops every registered callback.
    void Clear() override;
    /// Calls every callback in registration order, unless CanRaise refuses (then nothing is called).
    virtual void Raise();

    /// Appends `action`; the same callback added twice is called twice.
    void RegisterListener(engine::Action<> action);
    /// Removes the most recent occurrence of `action`; nothing when it is not registered.
    void UnRegisterListener(const engine::Action<>& action);

    engine::Event<> listener;
};

}  // namespace Fernwick
