#pragma once
// A currency (coins, stars): an authored asset whose amount lives only in the preference store. Nothing is
// cached, so every screen and every scene sees the same amount the moment it is written.
#include <string>

#include "engine/core/Event.h"

class QResource {
  public:
    virtual ~QResource() = default;

    /// The display amount under prefKey + "Show" (defaultShowValue when absent). Nothing in the game uses it.
    virtual float ShowValue() const;
    /// Stores the display amount at once, then raises ShowValueChangedEvent with it.
    virtual void SetShowValue(float value);
    /// The amount under prefKey (defaultValue when absent), read from the store on every call.
    virtual float Value() const;
    /// Stores the amount at once (no lower bound: spenders check first), then raises ValueChangedEvent.
    virtual void SetValue(float value);
    /// Drops every listener of both events (a finished scene must not be called back).
    virtual void ResetEvents();

    engine::Event<float> ValueChangedEvent;
    engine::Event<float> ShowValueChangedEvent;

    std::string prefKey;
    float defaultValue = 0.0f;
    float defaultShowValue = 0.0f;
    std::string resourceName;
    /// Name of the icon image.
    std::string resourceSprite;

    static constexpr const char* kShowSuffix = "Show";
};

/// The coin currency; a distinct type so screens can ask for coins specifically.
class CoinQResource : public QResource {};

/// The star currency.
class StarQResource : public QResource {};
