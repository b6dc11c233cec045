#pragma once
// What the EventSystem tells widgets about the pointer, and the handler interfaces they implement.
// A component inherits the interfaces it wants; the EventSystem finds the first object at or above the
// touched graphic that has a handler of the kind, and calls every enabled handler of that kind on it.
#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"

namespace engine::ui {

struct PointerEventData {
    Vec2 position{0.0f};                    // screen pixels, bottom-left origin
    Vec2 delta{0.0f};                       // since the previous frame
    Vec2 pressPosition{0.0f};               // where the current press began
    Ref<GameObject> pointerEnter;           // the object under the pointer (the graphic hit)
    Ref<GameObject> pointerPress;           // the object that took the press (has a down or click handler)
    Ref<GameObject> pointerClick;           // the object that will get the click
    Ref<GameObject> pointerDrag;            // the object that takes drags for this press
    Ref<GameObject> pointerCurrentRaycast;  // the graphic hit this frame
    bool dragging = false;
    bool eligibleForClick = false;
    /// Cleared by an OnInitializePotentialDrag handler that wants drags from the first pixel (sliders).
    bool useDragThreshold = true;
    float pressTime = 0.0f;  // unscaled seconds
};

class IPointerEnterHandler {
  public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
  public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    /// Sent to the object that took the press, wherever the pointer is released.
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    /// Pressed and released on the same object, without a drag taking the press away.
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler {
  public:
    virtual ~IInitializePotentialDragHandler() = default;
    /// At the press, before any movement (scroll views stop their inertia here).
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

namespace detail {
/// Whether an enabled component of `object` implements H.
template <class H>
bool HasHandler(const GameObject& object) {
    for (const auto& c : object.components()) {
        if (c->isActiveAndEnabled() && !c->IsDestroyRequested() && dynamic_cast<H*>(c.get())) return true;
    }
    return false;
}
}  // namespace detail

/// The first object from `object` upwards with an enabled H handler, or nullptr.
template <class H>
GameObject* FindHandlerUpwards(GameObject* object) {
    for (GameObject* o = object; o;
         o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
        if (detail::HasHandler<H>(*o)) return o;
    }
    return nullptr;
}

/// Calls `call(handler)` on every enabled H handler of `object` (a snapshot: handlers may change it).
template <class H, class F>
bool Execute(GameObject* object, F&& call) {
    if (!object) return false;
    std::vector<Ref<Component>> targets;
    for (const auto& c : object->components()) {
        if (c->isActiveAndEnabled() && !c->IsDestroyRequested() && dynamic_cast<H*>(c.get()))
            targets.emplace_back(c.get());
    }
    for (const Ref<Component>& ref : targets) {
        if (Component* c = ref.Get(); c && c->isActiveAndEnabled()) call(*dynamic_cast<H*>(c));
    }
    return !targets.empty();
}

}  // namespace engine::ui
