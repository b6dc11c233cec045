#pragma once
// A payload-free run event reachable through static calls on its own class (`T`, the concrete event):
// `GameStartEvent::Invoke()`. The accessor is set when the scene's GameEventsManager initialises the
// event, and keeps pointing at the asset after that scene ends.
#include <typeinfo>
#include <utility>

#include "engine/core/Event.h"
#include "game/Fernwick/Events/GameEvent.h"
#include "game/Fernwick/Events/GameEventsManager.h"
#include "game/Fernwick/Events/RequireInitialised.h"

namespace Fernwick {

template <class T>
class SimpleGameEvent : public GameEvent {
  public:
    /// The scene's instance of this event, or nullptr before any manager initialised it.
    static T* EventObject() { return _eventObject; }
    static bool IsActive() { return Live().isActive; }
    static void Invoke() { Live().Raise(); }
    static void Register(engine::Action<> action) { Live().RegisterListener(std::move(action)); }
    static void UnRegister(const engine::Action<>& action) { Live().UnRegisterListener(action); }

    /// Publishes the manager's event of exactly class T (nullptr when it holds none).
    void OnAwake() override {
        _eventObject = dynamic_cast<T*>(GameEventsManager::FindEventByType(typeid(T)));
    }

  private:
    static T& Live() {
        return RequireInitialised(_eventObject,
                                  "A run event was used before a GameEventsManager referencing it woke: add "
                                  "a GameEventsManager with the game's event assets to the scene");
    }

    inline static T* _eventObject = nullptr;
};

}  // namespace Fernwick
