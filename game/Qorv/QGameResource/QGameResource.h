#pragma once
// An in-level pickup resource: a stored amount plus what was picked up since the last Reset (UnsavedValue).
#include <string>

#include "engine/core/Event.h"

class QGameResource {
  public:
    virtual ~QGameResource() = default;

    /// The amount under prefKey (defaultValue when absent), read from the store on every call.
    float Value() const;
    /// Stores the amount at once, then raises ResourceValueChangeEvent(this, value).
    void SetValue(float value);
    /// Adds `value` to the stored amount (one write, one event) and to UnsavedValue.
    void ChangeValue(float value);
    /// UnsavedValue = 0.
    void Reset() { UnsavedValue = 0.0f; }

    engine::Event<QGameResource*, float> ResourceValueChangeEvent;

    std::string prefKey;
    std::string resourceName;
    /// Name of the icon image.
    std::string icon;
    float defaultValue = 0.0f;
    /// Picked up since the last Reset; memory only.
    float UnsavedValue = 0.0f;
};
