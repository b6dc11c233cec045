#include "game/Tools/LookAtCameras.h"

#include "engine/render/Camera.h"
#include "game/Tools/LookAtCamera.h"

void LookAtCameras::Add(LookAtCamera& label, int& slot) {
    if (slot >= 0) return;
    slot = static_cast<int>(_labels.size());
    _labels.emplace_back(label);
}

void LookAtCameras::Remove(int& slot) {
    if (slot < 0 || static_cast<size_t>(slot) >= _labels.size()) return;
    EraseAt(static_cast<size_t>(slot));
    slot = -1;
}

// Moves the last entry into place i and tells its (live) label where it now is.
void LookAtCameras::EraseAt(size_t i) {
    _labels[i] = _labels.back();
    _labels.pop_back();
    if (i < _labels.size()) {
        if (LookAtCamera* moved = _labels[i].Get()) moved->_slot = static_cast<int>(i);
    }
}

void LookAtCameras::AfterLateUpdate() {
    if (_labels.empty()) return;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vec3 forward = camera->transform().forward();  // read first: the count stands for it
    const uint32_t changes = camera->transform().changeCount();
    for (size_t i = 0; i < _labels.size();) {
        LookAtCamera* label = _labels[i].Get();
        if (!label) {
            EraseAt(i);  // gone without being disabled: its slot is not touched
            continue;
        }
        if (label->_started && label->updateRotation) label->Face(*camera, forward, changes);
        ++i;
    }
}
