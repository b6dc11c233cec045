#include "game/Qorv/QResource/QResource.h"

#include "engine/store/Prefs.h"

float QResource::ShowValue() const {
    return engine::Prefs::Store().GetFloat(prefKey + kShowSuffix, defaultShowValue);
}

void QResource::SetShowValue(float value) {
    engine::Prefs::Store().SetFloat(prefKey + kShowSuffix, value);
    ShowValueChangedEvent.Invoke(value);
}

float QResource::Value() const {
    return engine::Prefs::Store().GetFloat(prefKey, defaultValue);
}

void QResource::SetValue(float value) {
    engine::Prefs::Store().SetFloat(prefKey, value);
    ValueChangedEvent.Invoke(value);
}

void QResource::ResetEvents() {
    ValueChangedEvent.Clear();
    ShowValueChangedEvent.Clear();
}
