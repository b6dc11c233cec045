#pragma once
// The chapter's sky: once the scene has started, every camera in it clears to `color` (the cameras the
// vehicles bring are made during scene building, so this waits for them).
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

class CitySky : public engine::Component {
  public:
    engine::Vec4 color{0.19f, 0.30f, 0.47f, 1.0f};

  protected:
    void Start() override;
};
