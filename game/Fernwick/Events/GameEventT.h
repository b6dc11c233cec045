#pragma once
// A run event with one payload of type T. (C++ does not let a class and a class template share the
// name GameEvent, hence the suffix.)
#include <utility>

#include "engine/core/Event.h"
#include "game/Fernwick/Events/GameEventBase.h"

namespace Fernwick {

template <class T>
class GameEventT : public GameEventBase {
  public:
    bool hasListener() const override { return listener.HasHandlers(); }
    /// Also drops every registered callback.
    void Clear() override {
        GameEventBase::Clear();
        listener.Clear();
    }
    /// Passes `obj` to every callback in registration order, unless CanRaise refuses.
    virtual void Raise(T obj) {
        if (!CanRaise()) return;
        if (hasListener()) listener.Invoke(std::move(obj));
    }

    /// Appends `action`; the same callback added twice is called twice.
    void RegisterListener(engine::Action<T> action) { listener.Add(std::move(action)); }
    /// Removes the most recent occurrence of `action`; nothing when it is not registered.
    void UnRegisterListener(const engine::Action<T>& action) { listener.Remove(action); }

    engine::Event<T> listener;
};

}  // namespace Fernwick
