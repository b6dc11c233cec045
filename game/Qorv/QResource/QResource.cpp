/*
 * Each setter writes the preference store before raising its event, so a listener already finds
 * the new amount stored. The display amount and the real one have separate keys and separate
 * events, and setting one neither changes the other nor calls its listeners.
 */
#include "game/Qorv/QResource/QResource.h"

#include "engine/store/Prefs.h"
#include "game/Fernwick/GameResources/StoredRanges.h"

float QResource::ShowValue() const {
    return engine::Prefs::Store().GetFloat(prefKey + kShowSuffix, defaultShowValue, -stored_range::kMaxAmount,
                                           stored_range::kMaxAmount);
}

void QResource::SetShowValue(float value) {
    engine::Prefs::Store().SetFloat(prefKey + kShowSuffix, value);
    ShowValueChangedEvent.Invoke(value);
}

float QResource::Value() const {
    return engine::Prefs::Store().GetFloat(prefKey, defaultValue, -stored_range::kMaxAmount,
                                           stored_range::kMaxAmount);
}

void QResource::SetValue(float value) {
    engine::Prefs::Store().SetFloat(prefKey, value);
    ValueChangedEvent.Invoke(value);
}

void QResource::ResetEvents() {
    ValueChangedEvent.Clear();
    ShowValueChangedEvent.Clear();
}
