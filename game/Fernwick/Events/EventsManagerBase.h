#pragma once
// The scene component that publishes a set of run events: when it wakes it collects the events its
// concrete class references, initialises them in InitOrder, and when it is destroyed it clears them
// all, so nothing registered in one scene is called in the next.
#include <algorithm>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/Fernwick/Events/GameEventBase.h"

namespace Fernwick {

/// `T` is the concrete manager class; each concrete class has its own Instance.
template <class T>
class EventsManagerBase : public engine::Component {
  public:
    /// The live manager, or nullptr when none has woken or it was destroyed.
    static T* Instance() { return _instance.Get(); }

    /// The live manager's event whose exact class is `type` (a subclass does not match), or nullptr.
    static GameEventBase* FindEventByType(const std::type_info& type) {
        T* manager = Instance();
        if (!manager) return nullptr;
        for (GameEventBase* event : manager->gameEvents()) {
            if (typeid(*event) == type) return event;
        }
        return nullptr;
    }

    /// The collected events in initialisation order; empty until the manager wakes.
    const std::vector<GameEventBase*>& gameEvents() const { return _gameEvents; }

  protected:
    /// The concrete manager's event references in declaration order; unset (null) ones are skipped.
    virtual std::vector<GameEventBase*> DeclaredEvents() const = 0;

    void Awake() override {
        _instance = engine::Ref<T>(static_cast<T*>(this));
        for (GameEventBase* event : DeclaredEvents()) {
            if (event) _gameEvents.push_back(event);
        }
        std::stable_sort(
            _gameEvents.begin(), _gameEvents.end(),
            [](const GameEventBase* a, const GameEventBase* b) { return a->InitOrder() < b->InitOrder(); });
        for (GameEventBase* event : _gameEvents) event->OnAwake();
    }

    /// Clears every event (flags and callbacks, also those nobody unregistered), then Instance.
    /// The events' static EventObject accessors keep pointing at the assets.
    void OnDestroy() override {
        for (GameEventBase* event : _gameEvents) event->Clear();
        _instance.Reset();
    }

  private:
    inline static engine::Ref<T> _instance;
    std::vector<GameEventBase*> _gameEvents;
};

}  // namespace Fernwick
