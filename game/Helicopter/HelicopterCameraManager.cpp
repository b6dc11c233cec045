/*
 * Gives callers one access point to the helicopter's camera rig and plays its kick on request.
 */
#include "game/Helicopter/HelicopterCameraManager.h"

void HelicopterCameraManager::Awake() {
    _instance = engine::Ref<HelicopterCameraManager>(*this);
}

HelicopterCameraManager* HelicopterCameraManager::Instance() {
    if (HelicopterCameraManager* cached = _instance.Get()) return cached;
    if (auto* found = engine::FindFirstObjectByType<HelicopterCameraManager>(true)) {
        _instance = engine::Ref<HelicopterCameraManager>(*found);
        return found;
    }
    return nullptr;
}

void HelicopterCameraManager::PlayerCameraAnimation() {
    if (engine::Animation* clips = anim.Get()) {
        // Rewinding first makes a shot fired during a kick restart the clip from its beginning.
        clips->Rewind();
        clips->Play(kZoomClip);
    }
}
