#pragma once
// Testing tool: queues one more level-up menu during a run, through the scene's experience manager.
#include "engine/core/Core.h"

class FreeSkill : public engine::Component {
  public:
    /// Logs a warning when the scene has no experience manager.
    void Clicked();
};
