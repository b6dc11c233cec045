#pragma once
// A game resource reachable through static calls: `Cash::Value()`, `Cash::SetValue(v)`,
// `Cash::Register(action)`. `T1` names the resource type the accessor reaches (usually the class
// itself), `T2` the value type. Every resource declared with the same T1 shares one accessor.
#include <cstdint>
#include <typeinfo>
#include <utility>

#include "engine/core/Event.h"
#include "game/Fernwick/Events/RequireInitialised.h"
#include "game/Fernwick/GameResources/GameResourceManager.h"
#include "game/Fernwick/GameResources/GameResourceT.h"

namespace Fernwick {

template <class T1, class T2>
class SimpleGameResource : public GameResourceT<T2> {
  public:
    using GameResourceT<T2>::GameResourceT;

    /// The asset the accessor reaches, or nullptr before any manager's start-up bound it. It keeps
    /// pointing at the asset after that scene ends.
    static T1* ResourceObject() { return _resourceObject; }

    // The calls below need a bound asset; without one they stop the program, naming the fix.
    static T2 Value() { return Live().value(); }
    /// Saves and notifies, like setValue on the asset.
    static void SetValue(T2 newValue) { Live().setValue(std::move(newValue)); }
    static void Register(engine::Action<T2> action) { Live().RegisterListener(std::move(action)); }
    static void UnRegister(const engine::Action<T2>& action) { Live().UnRegisterListener(action); }

    /// Binds the accessor to the manager's asset of exactly type T1 (none when it holds none), then
    /// loads this asset's own value.
    void OnAwake() override {
        _resourceObject = dynamic_cast<T1*>(GameResourceManager::FindEventByType(typeid(T1)));
        GameResourceT<T2>::OnAwake();
    }

  private:
    static T1& Live() {
        return RequireInitialised(
            _resourceObject,
            "A game resource accessor was used before a GameResourceManager holding its "
            "asset started: add a GameResourceManager with the game's resource assets "
            "to the scene");
    }

    inline static T1* _resourceObject = nullptr;
};

}  // namespace Fernwick
