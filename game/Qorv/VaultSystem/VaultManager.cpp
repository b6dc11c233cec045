/*
 * Opens and closes the vault window around one coroutine, whose handle _hide tells whether a close
 * is in progress. Hide() clears the handle as its last step, after which HidePanel() can start a
 * new close.
 */
#include "game/Qorv/VaultSystem/VaultManager.h"

namespace Qorv::VaultSystem {

void VaultManager::Start() {
    for (const auto& slot : resourceManagers) {
        if (VaultResourceManager* s = slot.Get()) s->CurrentDuration();
    }
}

void VaultManager::ShowPanel() {
    // Opened again while closing: the close in progress must not hide the window afterwards.
    if (IsRunning(_hide)) {
        StopCoroutine(_hide);
        _hide = {};
    }
    if (engine::GameObject* window = content.Get()) window->SetActive(true);
    if (engine::Animation* player = anim.Get()) player->Play(kOpenClip);
}

void VaultManager::HidePanel() {
    if (IsRunning(_hide)) return;
    _hide = StartCoroutine(Hide());
}

engine::Routine VaultManager::Hide() {
    float length = 0.0f;
    if (engine::Animation* player = anim.Get()) {
        player->Play(kCloseClip);
        length = player->ClipLength(kCloseClip);
    }
    // The window must stay active while the clip plays. Without a player the length stays 0 and
    // the wait adds no delay.
    co_await engine::WaitForSeconds(length);
    if (engine::GameObject* window = content.Get()) window->SetActive(false);
    _hide = {};
}

}  // namespace Qorv::VaultSystem
