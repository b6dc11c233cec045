/*
 * Registers the label with its scene's LookAtCameras while enabled and turns it to the camera's
 * forward direction. Start does the first facing; later ones come from LookAtCameras through Face,
 * which skips the work when nothing it depends on has changed.
 */
#include "game/Tools/LookAtCamera.h"

#include "engine/render/Camera.h"
#include "game/Tools/LookAtCameras.h"

void LookAtCamera::OnEnable() {
    gameObject().scene().Service<LookAtCameras>().Add(*this);
}

void LookAtCamera::OnDisable() {
    if (LookAtCameras* labels = gameObject().scene().FindService<LookAtCameras>()) labels->Remove(_slot);
}

void LookAtCamera::Start() {
    // LookAtCameras passes over labels until this is set.
    _started = true;
    if (const engine::Camera* camera = engine::Camera::main()) {
        const engine::Vec3 forward = camera->transform().forward();
        Face(*camera, forward, camera->transform().changeCount());
    }
}

void LookAtCamera::Face(const engine::Camera& camera, engine::Vec3 forward, uint32_t cameraChanges) {
    engine::Transform& self = transform();
    const engine::Transform* parent = self.parent();
    if (parent) parent->rotation();  // read first, so the count below stands for this placement
    const uint32_t parentChanges = parent ? parent->changeCount() : 0;
    const engine::ObjectId parentId = parent ? parent->gameObject().Id() : engine::ObjectId{};
    // The first call gets past this check, since _set begins as a zero quaternion, which no valid
    // rotation equals.
    if (camera.Id() == _camera && parentId == _parent && cameraChanges == _cameraChanges &&
        parentChanges == _parentChanges && self.localRotation() == _set) {
        return;
    }
    self.SetForward(forward);
    _camera = camera.Id();
    _parent = parentId;
    _cameraChanges = cameraChanges;
    _parentChanges = parentChanges;
    // Read back after SetForward, so a rotation changed by other code shows up as a difference
    // next time.
    _set = self.localRotation();
}
