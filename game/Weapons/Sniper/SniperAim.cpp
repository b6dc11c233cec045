/*
 * Plays the marker's clips and switches its content on and off around them. Showing and hitting
 * activate the content before their clip, while hiding starts the clip and leaves the switching
 * off to a coroutine, kept in _hide so that a later show or hide can cancel it.
 */
#include "game/Weapons/Sniper/SniperAim.h"

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

void SniperAim::Start() {
    if (engine::GameObject* visible = content.Get()) visible->SetActive(false);
}

void SniperAim::PlayFromStart(const char* clip) {
    if (engine::Animation* player = anim.Get()) {
        player->Rewind(clip);
        player->Play(clip);
    }
}

void SniperAim::ShowAim() {
    // A hide left waiting would switch the content off in the middle of the show clip.
    if (IsRunning(_hide)) StopCoroutine(_hide);
    _hide = {};
    if (engine::GameObject* visible = content.Get()) visible->SetActive(true);
    PlayFromStart(kShowClip);
}

void SniperAim::HideAim() {
    engine::Animation* player = anim.Get();
    // Without an animation the wait is 0 seconds, so the content still goes off, just without a
    // fade.
    const float length = player ? player->ClipLength(kHideClip) : 0.0f;
    PlayFromStart(kHideClip);
    if (IsRunning(_hide)) StopCoroutine(_hide);
    _hide = StartCoroutine(Hide(length));
}

void SniperAim::PlayHit() {
    if (engine::GameObject* visible = content.Get()) visible->SetActive(true);
    PlayFromStart(kHitClip);
}

engine::Routine SniperAim::Hide(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    if (engine::GameObject* visible = content.Get()) visible->SetActive(false);
    _hide = {};
}

void SniperAim::MoveOver(engine::Vec3 world) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vec3 viewport = camera->WorldToViewportPoint(world);
    // Anchored at the viewport point of the parent's rect, so it lands there at any canvas size.
    auto& rect = engine::ui::RectTransform::Of(gameObject());
    // Equal anchors shrink to a point: a viewport of (0.5, 0.5) is the middle of the parent.
    rect.anchorMin = rect.anchorMax = {viewport.x, viewport.y};
    rect.anchoredPosition = {0.0f, 0.0f};
}
