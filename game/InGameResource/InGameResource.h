#pragma once
// A run-time value kept on a process-lifetime data asset (the run's experience). Every write raises
// ValueChangeEvent with the new value, also when it did not change.
#include <string>

#include "engine/core/Event.h"

template <class T>
class InGameResource {
  public:
    virtual ~InGameResource() = default;

    /// Authored display name and icon (an atlas sprite name).
    std::string resourceName;
    std::string resourceIcon;
    /// Raised with the new value after every SetValue.
    engine::Event<T> ValueChangeEvent;

    const T& Value() const { return _value; }
    void SetValue(T value) {
        _value = value;
        ValueChangeEvent.Invoke(_value);
    }

  private:
    T _value{};
};
