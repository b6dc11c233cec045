#pragma once
// Turns a flat object (a health bar, a label) to face the way the main camera faces: when it first runs
// and, with updateRotation, every frame after the frame's movement (LookAtCameras turns them all).
#include <cstdint>

#include "engine/core/Core.h"

namespace engine {
class Camera;
}

class LookAtCamera : public engine::Component {
  public:
    /// Keep facing every frame; otherwise only once, when it first runs.
    bool updateRotation = true;

  protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

  private:
    friend class LookAtCameras;  // faces the labels it holds, keeps _slot
    /// Faces the way `camera` faces: `forward`, read when its transform's count was `cameraChanges`.
    void Face(const engine::Camera& camera, engine::Vec3 forward, uint32_t cameraChanges);

    // What the last facing was worked out from: while the camera, the parent and the rotation set
    // stay as they were, the same facing would be set again, so it is not.
    engine::ObjectId _camera;
    engine::ObjectId _parent;
    uint32_t _cameraChanges = 0;
    uint32_t _parentChanges = 0;
    engine::Quat _set{0.0f, 0.0f, 0.0f, 0.0f};
    int _slot = -1;  // in LookAtCameras
    bool _started = false;
};
