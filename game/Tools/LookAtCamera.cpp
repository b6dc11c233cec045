#include "game/Tools/LookAtCamera.h"

#include "engine/render/Camera.h"

void LookAtCamera::Start() {
    Face();
}

// After the camera has moved this frame, so the face is never a frame behind.
void LookAtCamera::LateUpdate() {
    if (updateRotation) Face();
}

void LookAtCamera::Face() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    engine::Transform& view = camera->transform();
    engine::Transform& self = transform();
    const engine::Vec3 forward = view.forward();
    const engine::Transform* parent = self.parent();
    if (parent) parent->rotation();  // read first, so the count below stands for this placement
    const uint32_t parentChanges = parent ? parent->changeCount() : 0;
    const engine::ObjectId parentId = parent ? parent->gameObject().Id() : engine::ObjectId{};
    if (camera->Id() == _camera && parentId == _parent && view.changeCount() == _cameraChanges &&
        parentChanges == _parentChanges && self.localRotation() == _set) {
        return;
    }
    self.SetForward(forward);
    _camera = camera->Id();
    _parent = parentId;
    _cameraChanges = view.changeCount();
    _parentChanges = parentChanges;
    _set = self.localRotation();
}
