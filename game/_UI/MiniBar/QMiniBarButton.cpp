/*
 * Keeps one bar button's look and width in step with two inputs, the selection made by the bar and
 * the unlock state. Cash changes reach UpdateUI through the listener registered in Awake, while
 * ButtonSelect and ButtonDeselect flip the active flag and start the width routine. LoadValues has
 * to run before the first selection, since it supplies the base width.
 */
#include "game/_UI/MiniBar/QMiniBarButton.h"

#include <algorithm>

#include "game/Fernwick/GameResources/Cash.h"

void QMiniBarButton::Awake() {
    _cashListener = engine::Action<int>::Bind(this, &QMiniBarButton::OnValueChanged);
    Fernwick::Cash::Register(_cashListener);
    _registered = true;
}

void QMiniBarButton::Start() {
    // Reads the active flag as well as the lock, so it does not matter whether the bar has already
    // selected this button.
    UpdateUI();
}

void QMiniBarButton::OnDestroy() {
    // The resource manager drops every listener when the scene ends; a button destroyed earlier must not
    // be called back in the meantime.
    if (_registered && Fernwick::Cash::ResourceObject()) Fernwick::Cash::UnRegister(_cashListener);
    _registered = false;
}

void QMiniBarButton::UpdateUI() {
    const bool unlocked = IsUnlocked();
    if (auto* image = icon.Get()) (unlocked ? unlockedIcon : lockedIcon).ApplyTo(*image);
    // Must follow the icon's ApplyTo, which overwrites the tint and would drop the selected ink.
    ApplyInk();
    if (auto* image = backGround.Get()) {
        // The selected button keeps its selected look; progress changes only what the others show.
        const ImageLook& look = !unlocked ? buttonLocked : (_isActive ? buttonActive : buttonInactive);
        look.ApplyTo(*image);
    }
}

void QMiniBarButton::OnClicked() {
    ClickComplete();
}

void QMiniBarButton::ClickComplete() {
    buttonClickedEvent.Invoke(*this, ButtonIndex);
}

void QMiniBarButton::ButtonSelect() {
    // A repeated call neither replays the bump nor restarts the width change.
    if (_isActive) return;
    _isActive = true;
    if (auto* anim = buttonAnim.Get()) anim->Play(kSelectedClip);
    if (auto* image = backGround.Get()) buttonActive.ApplyTo(*image);
    ApplyInk();
    // With a base width of 200 and the default factor 1.4, the target is 280.
    StartWidthRoutine(_baseWidth * buttonSizeMultiplier);
}

void QMiniBarButton::ButtonDeselect() {
    if (!_isActive) return;
    _isActive = false;
    if (auto* anim = buttonAnim.Get()) anim->Play(kDeselectedClip);
    if (auto* image = backGround.Get()) buttonInactive.ApplyTo(*image);
    ApplyInk();
    StartWidthRoutine(_baseWidth);
}

void QMiniBarButton::ApplyInk() {
    const bool selected = _isActive && IsUnlocked();
    if (auto* text = label.Get()) text->color = selected ? selectedInk : labelInk;
    // A locked icon is left alone so that it keeps the tint of its locked look.
    if (auto* image = icon.Get(); image && IsUnlocked())
        image->color = selected ? selectedInk : unlockedIcon.color;
}

void QMiniBarButton::LoadValues(float width, int buttonIndex) {
    ButtonIndex = buttonIndex;
    _baseWidth = width;
    if (auto* element = layoutElement.Get()) element->preferredWidthValue = width;
}

float QMiniBarButton::CurrentWidth() const {
    const auto* element = layoutElement.Get();
    return element ? element->preferredWidthValue : 0.0f;
}

void QMiniBarButton::StartWidthRoutine(float target) {
    // Two routines at once would both write the preferred width. The new one starts from the width
    // reached so far, so an interrupted change carries on without a jump.
    if (IsRunning(_widthRoutine)) StopCoroutine(_widthRoutine);
    // A button on an inactive page cannot run routines; it takes its width at once.
    if (!gameObject().activeInHierarchy()) {
        if (auto* element = layoutElement.Get()) element->preferredWidthValue = target;
        return;
    }
    _widthRoutine = StartCoroutine(WidthRoutine(target, widthSeconds));
}

engine::Routine QMiniBarButton::WidthRoutine(float target, float duration) {
    const float start = CurrentWidth();
    float timer = 0.0f;
    while (true) {
        // The clamp makes the last step land exactly on duration, so t ends at 1. From 200 to 280
        // over 0.35 s, a timer of 0.175 gives t = 0.5; OutQuad turns that into 0.75 and the width
        // is 260. A zero duration finishes in one pass.
        timer = std::clamp(timer + engine::Time::deltaTime(), 0.0f, duration);
        const float t = duration > 0.0f ? timer / duration : 1.0f;
        const float eased = std::clamp(lerpCurve ? lerpCurve(t) : t, 0.0f, 1.0f);
        if (auto* element = layoutElement.Get())
            element->preferredWidthValue = start + (target - start) * eased;
        if (timer >= duration) break;
        co_await engine::WaitForEndOfFrame();
    }
}
