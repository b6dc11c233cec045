#include "game/_UI/Home/CurrencyCounter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TextFormat.h"
#include "engine/store/Prefs.h"

void CurrencyCounter::Start() {
    if (!resource) {
        engine::Log::Error("CurrencyCounter on '{}': no currency assigned", gameObject().name());
        return;
    }
    const float amount = resource->Value();
    const bool seenBefore = engine::Prefs::HasStore() &&
                            engine::Prefs::Store().HasKey(resource->prefKey + QResource::kShowSuffix);
    const float last = seenBefore ? resource->ShowValue() : amount;
    // A display amount that is not a number (a damaged save) must not freeze the label.
    _shown = std::isfinite(last) ? std::min(last, amount) : amount;
    resource->ValueChangedEvent.Add(this, &CurrencyCounter::OnValueChanged);
    _registered = true;
    OnValueChanged(amount);
}

void CurrencyCounter::OnDestroy() {
    if (_registered && resource) resource->ValueChangedEvent.Remove(this, &CurrencyCounter::OnValueChanged);
    _registered = false;
}

void CurrencyCounter::OnValueChanged(float value) {
    _target = value;
    if (!std::isfinite(value) || value <= _shown) {
        _shown = value;  // a purchase: the player sees the price go at once
        _rate = 0.0f;
    } else {
        _rate = (value - _shown) / std::max(countSeconds, 1e-3f);
    }
    // The next visit counts from here, even if the scene ends mid-count.
    resource->SetShowValue(value);
    Show(_shown);
}

void CurrencyCounter::Update() {
    if (!counting()) return;
    _shown = std::min(_target, _shown + _rate * engine::Time::unscaledDeltaTime());
    Show(_shown);
}

void CurrencyCounter::Show(float value) {
    if (auto* text = label.Get()) text->text = engine::FormatNumber(value, "0");
}
