#pragma once
// Turns a flat object (a health bar, a label) to face the way the main camera faces.
#include "engine/core/Core.h"

class LookAtCamera : public engine::Component {
  public:
    /// Keep facing every frame; otherwise only once, when it first runs.
    bool updateRotation = true;

  protected:
    void Start() override;
    void LateUpdate() override;

  private:
    void Face();
};
