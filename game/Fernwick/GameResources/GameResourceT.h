#pragma once
// A game resource holding one value of type T with change listeners. (C++ does not let a class and a
// class template share the name GameResource, hence the suffix.)
#include <cstdint>
#include <utility>

#include "engine/core/Event.h"
#include "game/Fernwick/GameResources/GameResource.h"

namespace Fernwick {

template <class T>
class GameResourceT : public GameResource {
  public:
    explicit GameResourceT(int32_t initOrder = 0, T defaultValue_ = T{})
        : GameResource(initOrder), defaultValue(std::move(defaultValue_)) {}

    /// The value in memory (loaded when the scene started).
    virtual T value() const { return _value; }
    /// Stores, saves at once and notifies, even when `newValue` equals the current value.
    virtual void setValue(T newValue) {
        T previous = _value;
        _value = newValue;
        SaveValue();
        OnValueChanged(previous, newValue);
        if (listener.HasHandlers()) listener.Invoke(newValue);
    }
    /// The stored value, or defaultValue when the key is absent.
    virtual T LoadValue() = 0;
    /// Writes value() to the store.
    virtual void SaveValue() = 0;

    /// Appends `action`; it receives the new value after each write.
    void RegisterListener(engine::Action<T> action) { listener.Add(std::move(action)); }
    /// Removes the most recent occurrence of `action`; nothing when it is not registered.
    void UnRegisterListener(const engine::Action<T>& action) { listener.Remove(action); }

    void ClearEvents() override { listener.Clear(); }
    void OnAwake() override { _value = LoadValue(); }

    /// Authored: the value of a fresh profile.
    T defaultValue;
    engine::Event<T> listener;

  protected:
    /// Runs after each save, before the listeners. Does nothing here.
    virtual void OnValueChanged(T previousVal, T newVal) {
        (void)previousVal;
        (void)newVal;
    }

    /// Reading or writing it directly neither saves nor notifies.
    T _value{};
};

}  // namespace Fernwick
