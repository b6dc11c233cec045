#pragma once
// A start-up scene's one job: when it first runs, load the level for the current progress.
#include "engine/core/Core.h"

class Loading : public engine::Component {
  protected:
    void Start() override;
};
