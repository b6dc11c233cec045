/*
 * Runs the hand's fades as coroutines that write opacity over time, and plays its clips behind
 * flags so that callers may repeat a request every frame. A new fade request stops the routine
 * held in its own handle before starting the next. BlockTouch raises a control above the blocker
 * and notes what the control had before; UnBlockTouch undoes it from those notes. There is one set
 * of notes, so the two calls must alternate and name the same control.
 */
#include "game/Tutorial/TutorialHand.h"

#include <algorithm>

#include "engine/ui/Ui.h"

namespace ui = engine::ui;

void TutorialHand::Awake() {
    if (auto* blocker = touchBlocker.Get()) blocker->SetActive(false);
}

void TutorialHand::HandShow(int layerIndex) {
    if (isAcitve) return;
    isAcitve = true;
    if (auto* layer = handCanvas.Get()) layer->sortingOrder = layerIndex;
    if (auto* overlay = canvas.Get()) overlay->sortingOrder = layerIndex - 1;
    StopCoroutine(_opacity);
    _opacity = StartCoroutine(Fade(1.0f));
}

void TutorialHand::HandHide() {
    if (!isAcitve) return;
    isAcitve = false;
    StopCoroutine(_opacity);
    _opacity = StartCoroutine(Fade(0.0f));
}

// Starts from the current alpha, so a hide that interrupts a show goes on without a jump: caught
// at 0.4, it runs from 0.4 to 0, still in 0.15 s. The capped timer makes the last step land
// exactly on the target.
engine::Routine TutorialHand::Fade(float target) {
    const float start = canvasGroup ? canvasGroup->alpha : 0.0f;
    float timer = 0.0f;
    while (timer < kFadeSeconds) {
        timer = std::min(timer + engine::Time::deltaTime(), kFadeSeconds);
        if (auto* group = canvasGroup.Get())
            group->alpha = start + std::clamp(timer / kFadeSeconds, 0.0f, 1.0f) * (target - start);
        if (timer < kFadeSeconds) co_await engine::WaitForEndOfFrame();
    }
}

void TutorialHand::HandClick() {
    isHolding = false;
    if (isClicking) return;
    isClicking = true;
    if (auto* a = anim.Get()) a->Play(kClickClip);
}

void TutorialHand::HandStop() {
    isHolding = false;
    if (!isClicking) return;
    isClicking = false;
    if (auto* a = anim.Get()) {
        // Rewind moves only the clip's time, so Sample is needed to put the pose at that time on
        // the hand before Stop; otherwise it could freeze in mid-tap.
        a->Rewind();
        a->Sample();
        a->Stop();
    }
}

// Clips start on a change of state, not on a repeated value. Clearing isClicking in both cases
// lets the next HandClick start the tap loop again.
void TutorialHand::ChangeHandHoldState(bool IsHolding) {
    isClicking = false;
    if (IsHolding && !isHolding) {
        isHolding = true;
        if (auto* a = anim.Get()) a->Play(kHoldClip);
    } else if (!IsHolding && isHolding) {
        isHolding = false;
        if (auto* a = anim.Get()) a->Play(kReleaseClip);
    }
}

void TutorialHand::HandOpcatoty(float targetAlpha) {
    StopCoroutine(_secondOpacity);
    _secondOpacity = StartCoroutine(Fade(targetAlpha));
}

void TutorialHand::ChangebackgroundColor(float targetAlpha) {
    StopCoroutine(_background);
    _background = StartCoroutine(FadeBackground(targetAlpha));
}

engine::Routine TutorialHand::FadeBackground(float target) {
    const float start = touchBlockerImg ? touchBlockerImg->color.a : 0.0f;
    float timer = 0.0f;
    while (true) {
        if (auto* image = touchBlockerImg.Get())
            image->color.a = start + (target - start) * std::clamp(timer / kBackgroundSeconds, 0.0f, 1.0f);
        if (timer >= kBackgroundSeconds) co_return;
        co_await engine::WaitForEndOfFrame();
        timer += engine::Time::deltaTime();
    }
}

// Keeps the RGB given to BlockTouch but replaces its alpha: 0 for the first second, then a rise to
// 0.55, for instance 0.275 after 0.25 s of fading. The blocker object is already active during
// that clear second.
engine::Routine TutorialHand::FadeInBlocker() {
    if (auto* image = touchBlockerImg.Get()) image->color.a = 0.0f;
    co_await engine::WaitForSeconds(kBlockerDelaySeconds);
    float timer = 0.0f;
    while (timer < kBlockerFadeSeconds) {
        co_await engine::WaitForEndOfFrame();
        timer = std::min(timer + engine::Time::deltaTime(), kBlockerFadeSeconds);
        if (auto* image = touchBlockerImg.Get()) image->color.a = kBlockerAlpha * timer / kBlockerFadeSeconds;
    }
}

void TutorialHand::BlockTouch(engine::GameObject& targetButton, ui::Color backgroundColor) {
    if (auto* image = touchBlockerImg.Get()) image->color = backgroundColor;
    if (auto* blocker = touchBlocker.Get()) blocker->SetActive(true);
    StopCoroutine(_blockerFadeIn);
    _blockerFadeIn = StartCoroutine(FadeInBlocker());

    ui::Canvas* layer = targetButton.GetComponent<ui::Canvas>();
    _haveCanvas = layer != nullptr;
    if (layer) {
        _overrideSorting = layer->overrideSorting;
        _sortingOrder = layer->sortingOrder;
    } else {
        layer = &targetButton.AddComponent<ui::Canvas>();
    }
    // Checked before adding, so the note tells the control's own raycaster from one added here.
    _haveGraphicRaycaster = targetButton.GetComponent<ui::GraphicRaycaster>() != nullptr;
    if (!_haveGraphicRaycaster) targetButton.AddComponent<ui::GraphicRaycaster>();

    layer->overrideSorting = true;
    layer->sortingOrder = kLiftedOrder;
    if (auto* own = handCanvas.Get()) own->sortingOrder = kLiftedHandOrder;
    if (auto* overlay = canvas.Get()) overlay->sortingOrder = kLiftedOverlayOrder;
}

void TutorialHand::UnBlockTouch(engine::GameObject& targetButton) {
    if (auto* blocker = touchBlocker.Get()) blocker->SetActive(false);
    if (!_haveGraphicRaycaster) {
        if (auto* raycaster = targetButton.GetComponent<ui::GraphicRaycaster>()) engine::Destroy(*raycaster);
    }
    // A control with its own overriding canvas at order 5 sits at 100 while lifted and returns to
    // 5; a canvas added by BlockTouch is destroyed.
    if (auto* layer = targetButton.GetComponent<ui::Canvas>()) {
        if (_haveCanvas) {
            layer->overrideSorting = _overrideSorting;
            if (_overrideSorting) layer->sortingOrder = _sortingOrder;
        } else {
            engine::Destroy(*layer);
        }
    }
    _haveCanvas = _overrideSorting = _haveGraphicRaycaster = false;
    _sortingOrder = 0;
    StopCoroutine(_blockerFadeIn);
}

// True keeps the blocker active but fully transparent; false deactivates it.
void TutorialHand::RemoveTouch(bool getActive) {
    if (getActive) {
        if (auto* image = touchBlockerImg.Get()) image->color.a = 0.0f;
    }
    if (auto* blocker = touchBlocker.Get()) blocker->SetActive(getActive);
}
