#pragma once
// Turns a flat object (a health bar, a label) to face the way the main camera faces.
#include <cstdint>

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

    // What the last facing was worked out from: while the camera, the parent and the rotation set
    // stay as they were, the same facing would be set again, so it is not.
    engine::ObjectId _camera;
    engine::ObjectId _parent;
    uint32_t _cameraChanges = 0;
    uint32_t _parentChanges = 0;
    engine::Quat _set{0.0f, 0.0f, 0.0f, 0.0f};
};
