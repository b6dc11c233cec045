/*
 * Turns pointer drags into the shared aim point, and weapon events into what the panel displays.
 * Start subscribes to the events of HelicopterWeaponManager and OnDestroy unsubscribes; between
 * them, handlers set the count, the tint and the hit clip, or start the reload coroutines.
 * Separately, Update writes the dragged position to touchInput and then has PlaceReticle project
 * it into the world. References are looked up at each use and skipped when empty, so a panel
 * lacking some parts still runs.
 */
#include "game/_UI/TouchControl/TouchControlPanel.h"

#include <algorithm>

#include "engine/core/TextFormat.h"
#include "engine/input/Input.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/Helicopter/HelicopterWeaponManager.h"

using Hub = HelicopterWeaponManager;

// Depends on the build order: child 0 is the marker layer. A panel without children returns its
// own transform, so the result is never null.
engine::Transform* TouchControlPanel::MarkerParent() {
    engine::Transform& self = transform();
    return self.childCount() > 0 ? &self.GetChild(0) : &self;
}

void TouchControlPanel::Start() {
    if (auto* fill = quickFiller.Get()) fill->fillAmount = 0.0f;
    if (auto* fill = Filler.Get()) fill->fillAmount = 0.0f;
    Hub::ClipChangedEvent.Add(this, &TouchControlPanel::OnClipCountChanged);
    Hub::ReloadingEvent.Add(this, &TouchControlPanel::OnReloaing);
    Hub::QuikReloadingEvent.Add(this, &TouchControlPanel::OnQuickReload);
    Hub::HitCompleteEvent.Add(this, &TouchControlPanel::OnHitComplete);
    Hub::ShootingStartEvent.Add(this, &TouchControlPanel::OnShootingStart);
    Hub::ShootingEndEvent.Add(this, &TouchControlPanel::OnShootingEnd);
    // Lets OnDestroy skip the removals when Start never ran.
    _registered = true;
    if (auto* content = reloadContent.Get()) content->SetActive(false);
    if (auto* content = quickReloadContent.Get()) content->SetActive(false);
    const engine::Camera* camera = engine::Camera::main();
    const float width = camera ? static_cast<float>(camera->pixelWidth()) : 1080.0f;
    const float height = camera ? static_cast<float>(camera->pixelHeight()) : 1920.0f;
    // Recentres the aim, since touchInput outlives the panel and may hold an earlier run's point;
    // 1080 by 1920 gives (540, 960).
    if (touchInput) {
        touchInput->startPosition = touchInput->currentPosition =
            engine::Vec3(width * 0.5f, height * 0.5f, 0.0f);
    }
}

void TouchControlPanel::OnDestroy() {
    GameUIPanelSingletone<TouchControlPanel>::OnDestroy();
    if (!_registered) return;
    _registered = false;
    // The events outlive the panel and would otherwise keep calling a destroyed object.
    Hub::ClipChangedEvent.Remove(this, &TouchControlPanel::OnClipCountChanged);
    Hub::ReloadingEvent.Remove(this, &TouchControlPanel::OnReloaing);
    Hub::QuikReloadingEvent.Remove(this, &TouchControlPanel::OnQuickReload);
    Hub::HitCompleteEvent.Remove(this, &TouchControlPanel::OnHitComplete);
    Hub::ShootingStartEvent.Remove(this, &TouchControlPanel::OnShootingStart);
    Hub::ShootingEndEvent.Remove(this, &TouchControlPanel::OnShootingEnd);
}

void TouchControlPanel::Update() {
    if (!touchInput) return;
    const engine::Vec2 pointer = engine::Input::mousePosition();
    const engine::Vec3 position(pointer.x, pointer.y, 0.0f);
    // A press only records where the finger landed, so that frame's delta is zero and the aim
    // doesn't jump. Press at (100, 200), drag to (130, 190), and the aim shifts by (30, -10).
    if (engine::Input::GetMouseButtonDown(0)) _mouseLastPosition = position;
    if (!engine::Input::GetMouseButton(0)) return;
    _mouseDeltaPosition = position - _mouseLastPosition;
    _mouseLastPosition = position;

    const engine::Camera* camera = engine::Camera::main();
    const float width = camera ? static_cast<float>(camera->pixelWidth()) : 1080.0f;
    const float height = camera ? static_cast<float>(camera->pixelHeight()) : 1920.0f;
    // The margins are authored for the 1920-pixel-high reference screen and keep their share on others.
    const float scale = height / kReferenceHeight;
    // Capping each margin at half the screen keeps the lower bound of std::clamp from passing the
    // upper, which would be undefined. With margins of 60 and 200 on a 1080 by 1920 screen, x
    // stays in 60 to 1020 and y in 200 to 1720.
    const float marginX = std::min(widthLimit * scale, width * 0.5f);
    const float marginY = std::min(hightLimit * scale, height * 0.5f);
    engine::Vec3 aimPoint = touchInput->currentPosition;
    aimPoint.x = std::clamp(aimPoint.x + _mouseDeltaPosition.x, marginX, width - marginX);
    aimPoint.y = std::clamp(aimPoint.y + _mouseDeltaPosition.y, marginY, height - marginY);
    aimPoint.z += _mouseDeltaPosition.z;
    touchInput->startPosition = touchInput->currentPosition = aimPoint;
    PlaceReticle();
}

// Casts through the aim point, then anchors the reticle at the hit's viewport fraction, so its
// place doesn't depend on the canvas size. When the ray misses, only the picture holds still;
// touchInput has already moved.
void TouchControlPanel::PlaceReticle() {
    const engine::Camera* camera = engine::Camera::main();
    engine::GameObject* reticle = aim.Get();
    if (!camera || !reticle) return;
    engine::Vec3 point;
    // Over empty sky the reticle stays where it last sat on something.
    if (!HitUnderScreenPoint(gameObject().scene(), touchInput->currentPosition, engine::kQueryMaxDistance,
                             engine::Layers::kAllMask, point)) {
        return;
    }
    const engine::Vec3 viewport = camera->WorldToViewportPoint(point);
    auto& rect = engine::ui::RectTransform::Of(*reticle);
    rect.anchorMin = rect.anchorMax = {viewport.x, viewport.y};
    rect.anchoredPosition = {0.0f, 0.0f};
}

void TouchControlPanel::OnClipCountChanged(int current, int) {
    if (auto* label = txtClipValue.Get()) label->text = engine::Format("{0}", current);
}

void TouchControlPanel::SetShooting(bool shooting) {
    _isShooting = shooting;
    if (auto* image = aimImage.Get()) image->color = shooting ? aimShootingColor : aimIdleColor;
}

void TouchControlPanel::OnShootingStart() {
    SetShooting(true);
}

void TouchControlPanel::OnShootingEnd() {
    SetShooting(false);
}

void TouchControlPanel::OnHitComplete() {
    if (engine::Animation* clip = m_AimAnim.Get()) {
        // Rewinding first makes a hit during a running clip start it over.
        clip->Rewind(kHitClip);
        clip->Play(kHitClip);
    }
}

void TouchControlPanel::OnReloaing(float duration) {
    StartCoroutine(FullReload(duration));
}

engine::Routine TouchControlPanel::FullReload(float duration) {
    if (auto* content = reloadContent.Get()) content->SetActive(true);
    float elapsed = 0.0f;
    while (true) {
        if (elapsed >= duration) {
            if (auto* fill = Filler.Get()) fill->fillAmount = 0.0f;
            if (auto* content = reloadContent.Get()) content->SetActive(false);
            co_return;
        }
        const float step = engine::Time::deltaTime();
        // Snaps to duration on the last step so the fill ends at exactly 1: with duration 1 and
        // steps of 0.4, elapsed goes 0.4, 0.8, 1. The full picture stays for one frame before the
        // next pass hides it.
        elapsed = duration - elapsed <= step ? duration : elapsed + step;
        if (auto* fill = Filler.Get()) fill->fillAmount = duration > 0.0f ? elapsed / duration : 1.0f;
        co_await engine::WaitForEndOfFrame();
    }
}

void TouchControlPanel::OnQuickReload(bool active, float duration) {
    if (active) {
        // Stops the earlier run so two coroutines don't both write quickFiller.
        if (IsRunning(_quickReload)) StopCoroutine(_quickReload);
        _quickReload = StartCoroutine(QuickReload(duration));
        return;
    }
    // A stopped coroutine doesn't reach its own clean-up, so hiding the bar and emptying the fill
    // are repeated here.
    if (auto* content = quickReloadContent.Get()) content->SetActive(false);
    if (IsRunning(_quickReload)) StopCoroutine(_quickReload);
    _quickReload = {};
    if (auto* fill = quickFiller.Get()) fill->fillAmount = 0.0f;
}

engine::Routine TouchControlPanel::QuickReload(float duration) {
    if (auto* content = quickReloadContent.Get()) content->SetActive(true);
    float timer = 0.0f;
    while (true) {
        if (timer >= duration) {
            if (auto* content = quickReloadContent.Get()) content->SetActive(false);
            if (auto* fill = quickFiller.Get()) fill->fillAmount = 0.0f;
            // Leaves the same empty handle as a cancel does.
            _quickReload = {};
            co_return;
        }
        timer = std::clamp(timer + engine::Time::deltaTime(), 0.0f, duration);
        if (auto* fill = quickFiller.Get()) fill->fillAmount = duration > 0.0f ? timer / duration : 1.0f;
        co_await engine::WaitForEndOfFrame();
    }
}
