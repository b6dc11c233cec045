#include "game/Tools/LookAtCameras.h"

#include "engine/render/Camera.h"
#include "game/Tools/LookAtCamera.h"

void LookAtCameras::AfterLateUpdate() {
    if (_labels.empty()) return;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vec3 forward = camera->transform().forward();  // read first: the count stands for it
    const uint32_t changes = camera->transform().changeCount();
    for (size_t i = 0; i < _labels.size();) {
        LookAtCamera* label = _labels[i];
        if (!label) {
            _labels.EraseAt(i);  // gone without being disabled: its slot is not touched
            continue;
        }
        if (label->_started && label->updateRotation) label->Face(*camera, forward, changes);
        ++i;
    }
}
