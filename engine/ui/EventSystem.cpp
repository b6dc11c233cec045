/*
 * Drives pointer, keyboard submit and layout handling for the canvases registered with it. Each
 * frame lays out the root canvases, feeds the sampled input through Press, Move and Release, then
 * lets a submit key press a button. Those steps share _pointer, which remembers the objects chosen
 * at press time until the release. Hit tests flatten the canvases into a list of items and search
 * it from the end, and the same kind of list is batched into the draw list.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include <SDL_keycode.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SubmitKeys.h"
#include "engine/ui/UiBatcher.h"
#include "engine/ui/UiTraversal.h"

namespace engine::ui {

EventSystem::EventSystem(Scene& scene) : SceneService(scene) {}

EventSystem* EventSystem::Current() {
    if (!Engine::HasCurrent() || !Engine::Current().HasScene()) return nullptr;
    return Engine::Current().scene().FindService<EventSystem>();
}

EventSystem& EventSystem::Of(Scene& scene) {
    return scene.Service<EventSystem>();
}

// A canvas registered twice is kept once, so its graphics are not collected twice.
void EventSystem::RegisterCanvas(Canvas& canvas) {
    for (const Ref<Canvas>& c : _canvases) {
        if (c.Get() == &canvas) return;
    }
    _canvases.emplace_back(canvas);
}

void EventSystem::UnregisterCanvas(Canvas& canvas) {
    // References whose canvas has already gone are dropped in the same sweep.
    std::erase_if(_canvases, [&canvas](const Ref<Canvas>& c) { return c.Get() == &canvas || !c; });
}

namespace {

// The cheap flag and clip tests come first. The clip is tested in screen space, the rect and the
// graphic's own check in the item's local space.
bool Hits(const UiItem& item, Vec2 screenPoint) {
    if (!item.graphic->raycastTarget || !item.blocksRaycasts) return false;
    if (item.clipped && !item.clip.Contains(screenPoint)) return false;
    const glm::mat3& m = item.localToScreen;
    // A collapsed transform, such as one scaled to zero on an axis, has no inverse, so the item
    // cannot be hit.
    if (std::abs(glm::determinant(m)) < 1e-12f) return false;
    const Vec2 local(glm::inverse(m) * Vec3(screenPoint, 1.0f));
    return item.rect.Contains(local) && item.graphic->IsRaycastLocationValid(local);
}

}  // namespace

void EventSystem::LiveCanvases(std::vector<Canvas*>& out) const {
    out.clear();
    for (const Ref<Canvas>& c : _canvases) {
        // A canvas waiting to be destroyed still has a live reference but is already left out of
        // layout, hit tests and drawing.
        if (Canvas* canvas = c.Get(); canvas && !canvas->IsDestroyRequested()) out.push_back(canvas);
    }
}

std::vector<Canvas*> EventSystem::canvases() const {
    std::vector<Canvas*> out;
    LiveCanvases(out);
    return out;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screenPoint) const {
    const std::vector<UiItem> items = CollectUiItems(canvases());
    std::vector<RaycastResult> hits;
    // Later items lie on top, so walking backwards yields the topmost hit first.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (Hits(*it, screenPoint)) hits.push_back({&it->graphic->gameObject(), it->graphic});
    }
    return hits;
}

GameObject* EventSystem::RaycastTop(Vec2 screenPoint) const {
    // Asked every frame for the hover and by every hit test, so it walks into kept buffers; a test
    // asked from inside another (a graphic's own hit check) takes the allocating way.
    if (_hitTesting) {
        const auto hits = RaycastAll(screenPoint);
        return hits.empty() ? nullptr : hits.front().gameObject;
    }
    // Set for the whole walk, because a graphic's check inside Hits may ask for another raycast,
    // which would refill _hitItems under this loop's iterator.
    _hitTesting = true;
    LiveCanvases(_hitCanvases);
    CollectUiItems(_hitCanvases, _hitItems);
    GameObject* top = nullptr;
    for (auto it = _hitItems.rbegin(); it != _hitItems.rend() && !top; ++it) {
        if (Hits(*it, screenPoint)) top = &it->graphic->gameObject();
    }
    _hitTesting = false;
    return top;
}

bool EventSystem::IsPointerOverGameObject() const {
    InputSystem* input = InputSystem::Current();
    return input && RaycastTop(input->state().pointerPosition()) != nullptr;
}

void EventSystem::UpdateLayouts() {
    // Taken out while in use: a layout pass asked for from inside this one fills a list of its own.
    std::vector<Canvas*> live = std::move(_layoutCanvases);
    LiveCanvases(live);
    for (Canvas* canvas : live) {
        // Nested canvases are skipped here; only a root starts a rebuild.
        if (canvas->isActiveAndEnabled() && canvas->isRootCanvas()) {
            LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform::Of(canvas->gameObject()));
        }
    }
    _layoutCanvases = std::move(live);
}

const UiDrawList& EventSystem::BuildDrawList() {
    _drawn = true;
    UiBatcher::Build(CollectUiItems(canvases()), _drawList);
    return _drawList;
}

// The order matters: layouts settle first so hit tests see current rects, and the pointer is
// handled before the submit keys so that SubmitTarget reads this frame's pointerEnter.
void EventSystem::BeginFrame() {
    UpdateLayouts();
    ProcessPointer();
    ProcessSubmitKeys(*this);
}

void EventSystem::AfterLateUpdate() {
    UpdateLayouts();
}

void EventSystem::ProcessPointer() {
    InputSystem* input = InputSystem::Current();
    if (!input) return;
    const InputState& s = input->state();
    const Vec2 position = s.pointerPosition();
    // Held together with both edges means the button ended the frame down, so the old press is
    // finished before the new one starts. The other order would overwrite the old press's targets
    // before they got their up and click.
    if (s.pointerDown() && s.pointerUp() && s.pointerHeld()) {
        // Released and pressed again within one frame.
        Release(position);
        Press(position);
    } else {
        // A tap that starts and ends within one frame runs all three steps in this order, so it
        // still gets its down, up and click.
        if (s.pointerDown()) Press(position);
        Move(position);
        if (s.pointerUp()) Release(position);
    }
    // The hover only tints selectables and tells Enter what the pointer is over, so it is judged on
    // the frames the UI is drawn and when a submit key goes down: a UI that nobody draws (a headless
    // run) is spared a hit test of its whole tree every frame.
    if (_drawn || SubmitKeyDown(s)) UpdateHover(RaycastTop(position));
}

bool SubmitKeyDown(const InputState& s) {
    return s.keyDown(SDLK_RETURN) || s.keyDown(SDLK_KP_ENTER) || s.keyDown(SDLK_SPACE);
}

void ProcessSubmitKeys(const EventSystem& events) {
    InputSystem* input = InputSystem::Current();
    if (!input) return;
    if (!SubmitKeyDown(input->state())) return;
    if (Button* target = SubmitTarget(events)) target->Press();
}

// Picks the button a submit key presses. The nearest Button at or above the hovered object decides
// alone: if it is unusable, nothing is pressed, even when other buttons are reachable. With no
// such Button, the scene is searched for buttons a touch could reach, and the first one carrying
// SubmitDefault wins, or else a sole candidate.
Button* SubmitTarget(const EventSystem& events) {
    auto usable = [](const Button* b) { return b && b->isActiveAndEnabled() && b->IsInteractable(); };
    for (GameObject* o = events.pointer().pointerEnter.Get(); o;
         o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
        if (auto* b = o->GetComponent<Button>()) return usable(b) ? b : nullptr;
    }
    Button* only = nullptr;
    Button* preferred = nullptr;
    int reachable = 0;
    for (const auto& object : events.scene().objects()) {
        auto* button = object->GetComponent<Button>();
        if (!usable(button) || object->IsDestroyRequested()) continue;
        const auto* rect = object->GetComponent<RectTransform>();
        if (!rect) continue;
        const auto corners = rect->GetWorldCorners();
        // Probes the middle of the rect, taken between two corners. A button counts as reachable
        // when the top hit is itself or one of its descendants, such as its label, so one covered
        // by a dialog is left out.
        const GameObject* hit = events.RaycastTop((corners[0] + corners[2]) * 0.5f);
        if (!hit || (hit != object.get() && !hit->transform().IsChildOf(object->transform()))) continue;
        ++reachable;
        only = button;
        if (!preferred && object->GetComponent<SubmitDefault>()) preferred = button;
    }
    if (preferred) return preferred;
    return reachable == 1 ? only : nullptr;  // several: which one is the player's to say
}

// Compares the chain from the hit object up to its root with the previous one, and notifies just
// the difference. Moving from one child of a panel to another therefore sends the panel neither
// exit nor enter. A null hit gives an empty chain, so everything still hovered gets an exit.
void EventSystem::UpdateHover(GameObject* hit) {
    // This frame's chain is built in last frame's spare list, so the hover test allocates nothing
    // once the chains have been as long as they get.
    std::vector<Ref<GameObject>> chain = std::move(_hoverSpare);
    chain.clear();
    for (GameObject* o = hit; o;
         o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
        chain.emplace_back(o);
    }
    auto contains = [](const std::vector<Ref<GameObject>>& list, const Ref<GameObject>& o) {
        return std::find(list.begin(), list.end(), o) != list.end();
    };
    // Set before the handlers run, so exit and enter handlers both see the new hover target.
    _pointer.pointerEnter = hit;
    std::vector<Ref<GameObject>> before = std::move(_hovered);
    _hovered = std::move(chain);
    // Only the pointer's own processing changes the hover, so the handlers cannot change the lists.
    const std::vector<Ref<GameObject>>& now = _hovered;
    // Chains run from child to root, so exits go innermost first. The enter loop below walks in
    // reverse, so a parent is entered before its child.
    for (const Ref<GameObject>& o : before) {
        if (o && !contains(now, o)) {
            Execute<IPointerExitHandler>(o.Get(),
                                         [this](IPointerExitHandler& h) { h.OnPointerExit(_pointer); });
        }
    }
    for (auto it = now.rbegin(); it != now.rend(); ++it) {
        if (*it && !contains(before, *it)) {
            Execute<IPointerEnterHandler>(it->Get(),
                                          [this](IPointerEnterHandler& h) { h.OnPointerEnter(_pointer); });
        }
    }
    _hoverSpare = std::move(before);
}

// Starts a press and fixes its targets for its whole life: the click, press and drag objects are
// each looked up from the hit object towards the root, and may be three different objects. Over
// empty space they are null, yet the press is still tracked until Release.
void EventSystem::Press(Vec2 position) {
    GameObject* hit = RaycastTop(position);
    _pointer.position = position;
    _pointer.delta = Vec2(0.0f);
    _pointer.pressPosition = position;
    _pointer.pointerCurrentRaycast = hit;
    _pointer.eligibleForClick = true;
    _pointer.dragging = false;
    _pointer.useDragThreshold = true;
    _pointer.pressTime =
        static_cast<float>(Engine::HasCurrent() ? Engine::Current().time().unscaledTime : 0.0);
    _pressed = true;

    GameObject* click = FindHandlerUpwards<IPointerClickHandler>(hit);
    GameObject* press = FindHandlerUpwards<IPointerDownHandler>(hit);
    _pointer.pointerClick = click;
    // An object that handles clicks but has no down handler above the hit still becomes the
    // pressed object, so Move can cancel its click when a drag takes over.
    _pointer.pointerPress = press ? press : click;
    _pointer.pointerDrag = FindHandlerUpwards<IDragHandler>(hit);
    if (press)
        Execute<IPointerDownHandler>(press, [this](IPointerDownHandler& h) { h.OnPointerDown(_pointer); });
    // Runs after useDragThreshold is set to true, and before Move first reads it for this press.
    Execute<IInitializePotentialDragHandler>(
        _pointer.pointerDrag.Get(),
        [this](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(_pointer); });
}

void EventSystem::Move(Vec2 position) {
    // Press has already stored the position, so a Move in the same frame as the press has a zero
    // delta.
    _pointer.delta = position - _pointer.position;
    _pointer.position = position;
    if (!_pressed) return;
    GameObject* drag = _pointer.pointerDrag.Get();
    if (!drag) return;
    const float moved = glm::length(position - _pointer.pressPosition);
    // The distance is measured from the press point, not from the last frame. With the default
    // threshold of 10, a travel of 6 by 8 pixels has length 10 and starts the drag. The test for
    // moved > 0 keeps a motionless press from dragging even when the threshold is off.
    if (!_pointer.dragging && moved > 0.0f && (!_pointer.useDragThreshold || moved >= pixelDragThreshold)) {
        _pointer.dragging = true;
        Execute<IBeginDragHandler>(drag, [this](IBeginDragHandler& h) { h.OnBeginDrag(_pointer); });
        // The drag takes the press away from a different object (a button inside a scroll view).
        if (GameObject* press = _pointer.pointerPress.Get(); press && press != drag) {
            Execute<IPointerUpHandler>(press, [this](IPointerUpHandler& h) { h.OnPointerUp(_pointer); });
            // With these cleared, Release sends neither a second up nor a click. When the pressed
            // object is also the drag object this branch is skipped, and it stays eligible for a
            // click.
            _pointer.pointerPress.Reset();
            _pointer.pointerClick.Reset();
            _pointer.eligibleForClick = false;
        }
    }
    // Also runs in the frame the drag begins, so that OnBeginDrag is followed at once by OnDrag if
    // the pointer moved.
    if (_pointer.dragging && _pointer.delta != Vec2(0.0f)) {
        Execute<IDragHandler>(drag, [this](IDragHandler& h) { h.OnDrag(_pointer); });
    }
}

void EventSystem::Release(Vec2 position) {
    if (!_pressed) return;
    // The last stretch of travel is processed first, since it may start a drag that cancels the
    // click.
    Move(position);
    _pressed = false;
    Execute<IPointerUpHandler>(_pointer.pointerPress.Get(),
                               [this](IPointerUpHandler& h) { h.OnPointerUp(_pointer); });
    GameObject* hit = RaycastTop(position);
    _pointer.pointerCurrentRaycast = hit;
    GameObject* click = _pointer.pointerClick.Get();
    // The release need not hit the same graphic, only one whose nearest click handler is the
    // object chosen at press time. Pressing a button's label and letting go over its background
    // still clicks.
    if (_pointer.eligibleForClick && click && click == FindHandlerUpwards<IPointerClickHandler>(hit)) {
        Execute<IPointerClickHandler>(click, [this](IPointerClickHandler& h) { h.OnPointerClick(_pointer); });
    }
    if (_pointer.dragging) {
        Execute<IEndDragHandler>(_pointer.pointerDrag.Get(),
                                 [this](IEndDragHandler& h) { h.OnEndDrag(_pointer); });
    }
    // The targets are cleared last, because the handlers above still read them through _pointer.
    _pointer.dragging = false;
    _pointer.eligibleForClick = false;
    _pointer.pointerPress.Reset();
    _pointer.pointerClick.Reset();
    _pointer.pointerDrag.Reset();
}

bool IsPointerOverUi() {
    const EventSystem* system = EventSystem::Current();
    return system && system->IsPointerOverGameObject();
}

UiSource MakeUiSource() {
    // The system is looked up on each call, so the source follows a change of scene. The empty
    // list is static because the result is returned by reference.
    return []() -> const UiDrawList& {
        static const UiDrawList empty;
        EventSystem* system = EventSystem::Current();
        return system ? system->BuildDrawList() : empty;
    };
}

}  // namespace engine::ui
