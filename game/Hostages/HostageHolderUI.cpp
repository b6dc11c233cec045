#include "game/Hostages/HostageHolderUI.h"

#include "engine/render/Camera.h"
#include "game/Hostages/HostageHolder.h"

void HostageHolderUI::Start() {
    if (HostageHolder* holder = hostageHolder.Get())
        holder->OnRescueEvent.Add(this, &HostageHolderUI::OnHostage);
}

void HostageHolderUI::OnDestroy() {
    if (HostageHolder* holder = hostageHolder.Get())
        holder->OnRescueEvent.Remove(this, &HostageHolderUI::OnHostage);
}

// The engine has no per-renderer visibility callback; the cage counts as seen while its position falls
// inside the main camera's view, and each entry into view is one "became visible".
void HostageHolderUI::Update() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vec3 v = camera->WorldToViewportPoint(transform().position());
    const bool visible = v.z > 0.0f && v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f;
    if (visible && !_visible) OnBecameVisible();
    _visible = visible;
}

void HostageHolderUI::OnBecameVisible() {
    _isHelpAcitve = true;
    Play(helpAnim.Get(), kPopUp);
}

void HostageHolderUI::OnHostage(bool isActive) {
    if (_isHelpAcitve) {
        _isHelpAcitve = false;
        Play(helpAnim.Get(), kPopDown);
    }
    Play(rescueAnim.Get(), isActive ? kPopUp : kPopDown);
}

void HostageHolderUI::Play(engine::Animation* anim, const char* clip) {
    if (!anim) return;
    anim->Rewind(clip);
    anim->Play(clip);
}
