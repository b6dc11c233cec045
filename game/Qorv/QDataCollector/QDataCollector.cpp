/*
 * Counts a statistic twice, in memory for the run and in the preference store for all time.
 */
#include "game/Qorv/QDataCollector/QDataCollector.h"

#include "engine/store/Prefs.h"
#include "game/Fernwick/GameResources/StoredRanges.h"

float QDataCollector::Value() const {
    return engine::Prefs::Store().GetFloat(prefKey, 0.0f, 0.0f, stored_range::kMaxAmount);
}

void QDataCollector::SetValue(float value) {
    engine::Prefs::Store().SetFloat(prefKey, value);
}

// Both totals are updated before either event is raised, so a handler of the first already finds
// the second changed.
void QDataCollector::AddValue(float value) {
    SetLocalValue(LocalValue() + value);
    SetValue(Value() + value);
    if (LocalValueChangedEvent.HasHandlers()) LocalValueChangedEvent.Invoke(LocalValue());
    if (ValueChangedEvent.HasHandlers()) ValueChangedEvent.Invoke(Value());
}
