/*
 * Keeps the amount in the preference store, passing kMaxAmount either way as the limits of a read.
 */
#include "game/Qorv/QGameResource/QGameResource.h"

#include "engine/store/Prefs.h"
#include "game/Fernwick/GameResources/StoredRanges.h"

float QGameResource::Value() const {
    return engine::Prefs::Store().GetFloat(prefKey, defaultValue, -stored_range::kMaxAmount,
                                           stored_range::kMaxAmount);
}

void QGameResource::SetValue(float value) {
    engine::Prefs::Store().SetFloat(prefKey, value);
    ResourceValueChangeEvent.Invoke(this, value);
}

void QGameResource::ChangeValue(float value) {
    // The event is raised in here, before UnsavedValue grows, so a listener still reads the old
    // UnsavedValue.
    SetValue(Value() + value);
    UnsavedValue += value;
}
