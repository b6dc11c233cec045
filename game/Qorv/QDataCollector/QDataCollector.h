#pragma once
// A statistic (kills, hostages rescued, defeats) counted both for the current run (LocalValue, memory only)
// and for all time (Value, in the preference store).
#include <string>

#include "engine/core/Event.h"

class QDataCollector {
  public:
    virtual ~QDataCollector() = default;

    virtual float LocalValue() const { return _localValue; }
    /// Sets the run's value; raises nothing.
    virtual void SetLocalValue(float value) { _localValue = value; }
    /// The all-time value under prefKey (0 when absent), read from the store on every call.
    virtual float Value() const;
    /// Stores the all-time value at once; raises nothing.
    virtual void SetValue(float value);
    /// Adds to both values, then raises LocalValueChangedEvent (new LocalValue) and ValueChangedEvent
    /// (Value read back from the store).
    virtual void AddValue(float value);

    /// LocalValue = 0.
    void Reset() { _localValue = 0.0f; }

    engine::Event<float> ValueChangedEvent;
    engine::Event<float> LocalValueChangedEvent;

    std::string prefKey;

  private:
    float _localValue = 0.0f;
};

class HostageRescuedCounter : public QDataCollector {};
class KillCounter : public QDataCollector {};
class LoseCounter : public QDataCollector {};
