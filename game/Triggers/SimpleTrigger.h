#pragma once
// Forwards the contacts of the collider volume on its object to whoever listens: many components watch
// a volume that sits on another object (the path's blocking volume, the vehicle's flanks).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics/Collider.h"

class SimpleTrigger : public engine::Component {
  public:
    /// The other collider; valid only during the call.
    engine::Event<engine::Collider&> EnterTriggerEvent;
    engine::Event<engine::Collider&> ExitTriggerEvent;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
