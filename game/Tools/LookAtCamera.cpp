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
    if (auto* camera = engine::Camera::main()) transform().SetForward(camera->transform().forward());
}
