/*
 * Serves the whole screen: blocks touch, dims the picture, lifts single objects to their own
 * sorting layer and shows a toast. Lifting is paired: AddComponents records an object's sorting
 * state in _lifted and raises it, and RemoveComponents uses that record to put it back. The dim is
 * a coroutine, and a new CoverScreen call replaces the running fade. The toast has one slot, held
 * by _isToastActive from ShowToast until HideToast.
 */
#include "game/_UI/PanelPopUpManager/ScreenPanelManager.h"

#include <algorithm>
#include <cassert>

using engine::ui::Canvas;
using engine::ui::Color;
using engine::ui::GraphicRaycaster;

ScreenPanelManager* ScreenPanelManager::Instance() {
    if (!_instance) _instance = engine::FindFirstObjectByType<ScreenPanelManager>(true);
    return _instance.Get();
}

void ScreenPanelManager::Start() {
    if (auto* blocker = touchBlocker.Get()) blocker->SetActive(false);
    if (auto* cover = screenCover.Get()) cover->color = Color::Clear();
    if (auto* group = toastCanvasGroup.Get()) group->alpha = 0.0f;
}

void ScreenPanelManager::OnDestroy() {
    // Only the cached instance clears the reference, so destroying another copy leaves it in
    // place.
    if (_instance.Get() == this) _instance.Reset();
}

void ScreenPanelManager::BlockTouch(bool active) {
    if (auto* blocker = touchBlocker.Get()) blocker->SetActive(active);
}

void ScreenPanelManager::CoverScreen(bool active) {
    // Two fades running at once would both write the cover's colour each frame.
    StopCoroutine(_coverFade);
    _coverFade = StartCoroutine(FadeCover(active ? baseScreenCoverColor : Color::Clear()));
}

engine::Routine ScreenPanelManager::FadeCover(Color target) {
    auto* cover = screenCover.Get();
    if (!cover) co_return;
    // Starts from the colour on screen, so a reversed fade continues without a jump. Halfway
    // through a fade from alpha 0 to 0.72, f is 0.5 and alpha is 0.36.
    const Color start = cover->color;
    float t = 0.0f;
    while (t < kCoverFadeSeconds) {
        co_await engine::WaitForEndOfFrame();
        // Looked up again because the cover may have been destroyed during the wait.
        cover = screenCover.Get();
        if (!cover) co_return;
        t = std::clamp(t + engine::Time::deltaTime(), 0.0f, kCoverFadeSeconds);
        const float f = std::clamp(t / kCoverFadeSeconds, 0.0f, 1.0f);
        cover->color = Color(start.r + (target.r - start.r) * f, start.g + (target.g - start.g) * f,
                             start.b + (target.b - start.b) * f, start.a + (target.a - start.a) * f);
    }
}

std::vector<ScreenPanelManager::Lifted>::iterator ScreenPanelManager::FindLifted(
    const engine::GameObject& target) {
    // Pruning here keeps records of destroyed objects from piling up when RemoveComponents was not
    // called for them. It also invalidates iterators from earlier calls.
    std::erase_if(_lifted, [](const Lifted& l) { return !l.object; });
    return std::find_if(_lifted.begin(), _lifted.end(),
                        [&](const Lifted& l) { return l.object.Get() == &target; });
}

void ScreenPanelManager::AddComponents(engine::GameObject& target) {
    if (FindLifted(target) != _lifted.end()) return;  // already lifted: its record of the original stays
    ObjectComponentsData data;
    Canvas* canvas = target.GetComponent<Canvas>();
    // The original values are copied before the canvas is raised below; a false hadCanvas tells
    // RemoveComponents to destroy the canvas instead of restoring it.
    data.hadCanvas = canvas != nullptr;
    if (canvas) {
        data.SortingOrder = canvas->sortingOrder;
        data.SortingLayerID = canvas->sortingLayerID;
        data.OverrideSorting = canvas->overrideSorting;
    } else {
        canvas = &target.AddComponent<Canvas>();
    }
    data.hadRaycaster = target.GetComponent<GraphicRaycaster>() != nullptr;
    if (!data.hadRaycaster) target.AddComponent<GraphicRaycaster>();
    _lifted.push_back({engine::Ref<engine::GameObject>(target), data});

    canvas->overrideSorting = true;
    canvas->SetSortingLayerName(kLiftedSortingLayer);
    canvas->sortingOrder = kLiftedSortingOrder;
}

void ScreenPanelManager::RemoveComponents(engine::GameObject& target) {
    auto it = FindLifted(target);
    assert(it != _lifted.end() &&
           "ScreenPanelManager::RemoveComponents: the object was never lifted; "
           "call AddComponents on it first (the two calls come in pairs)");
    if (it == _lifted.end()) return;
    // Copied because the erase on the next line invalidates the iterator.
    const ObjectComponentsData data = it->data;
    _lifted.erase(it);

    if (!data.hadRaycaster) {
        if (auto* raycaster = target.GetComponent<GraphicRaycaster>()) engine::Destroy(*raycaster);
    }
    if (auto* canvas = target.GetComponent<Canvas>()) {
        // Someone else moved the object while it was lifted (the talent pop-up lifts the node it sells):
        // their layer stands, the record is older than it.
        const bool movedSince = canvas->sortingLayerName() != kLiftedSortingLayer ||
                                canvas->sortingOrder != kLiftedSortingOrder || !canvas->overrideSorting;
        if (data.hadCanvas && movedSince) {
            // keep it
        } else if (data.hadCanvas) {
            canvas->sortingOrder = data.SortingOrder;
            canvas->sortingLayerID = data.SortingLayerID;
            canvas->overrideSorting = data.OverrideSorting;
        } else {
            // This canvas was added by AddComponents, so it goes even if its sorting was changed
            // meanwhile.
            engine::Destroy(*canvas);
        }
    }
}

bool ScreenPanelManager::haveKey(const engine::GameObject& target) const {
    return std::any_of(_lifted.begin(), _lifted.end(),
                       [&](const Lifted& l) { return l.object.Get() == &target; });
}

void ScreenPanelManager::ShowToast(const std::string& message, float screenHight) {
    // A message arriving while one is up is dropped, not queued, and the first text stays.
    if (_isToastActive) return;
    _isToastActive = true;
    if (auto* placement = toastPlacement.Get()) placement->anchoredPosition = engine::Vec2(0.0f, screenHight);
    if (auto* label = txtToastMessage.Get()) label->text = message;
    if (auto* anim = toastAnim.Get()) anim->Play("ShowToast");
    if (auto* box = toastMessage.Get()) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*box);
}

void ScreenPanelManager::HideToast() {
    if (!_isToastActive) return;
    // Released as the clip starts, so a new toast may begin while the old one is still fading out.
    _isToastActive = false;
    if (auto* anim = toastAnim.Get()) anim->Play("HideToast");
}
