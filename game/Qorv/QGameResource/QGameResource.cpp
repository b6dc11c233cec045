#include "game/Qorv/QGameResource/QGameResource.h"

#include "engine/store/Prefs.h"

float QGameResource::Value() const {
    return engine::Prefs::Store().GetFloat(prefKey, defaultValue);
}

void QGameResource::SetValue(float value) {
    engine::Prefs::Store().SetFloat(prefKey, value);
    ResourceValueChangeEvent.Invoke(this, value);
}

void QGameResource::ChangeValue(float value) {
    SetValue(Value() + value);
    UnsavedValue += value;
}
