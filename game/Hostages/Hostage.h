#pragma once
// The survivor on a hostage template: waits in its holder until the rescue completes (the holder raises
// HostageRescuedEvent), then rides the car and shoots while anything is in its range.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class Hostage : public engine::Component {
  public:
    engine::Event<> HostageRescuedEvent;
    /// True while its range holds targets.
    bool IsAttacking = false;

    /// Raises HostageRescuedEvent.
    void Recued() { HostageRescuedEvent.Invoke(); }
};
