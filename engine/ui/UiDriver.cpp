/*
 * Finds UI objects by name and turns presses and drags into scripted pointer events queued on the
 * current InputSystem. Button lookups, touch checks and presses share FindActiveObject, so while
 * the scene is unchanged a duplicated name means the same object to each of them. No button is
 * called directly: a press has its effect once the input system plays the queued events, so
 * callers must let frames run before checking the result.
 */
#include "engine/ui/UiDriver.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

GameObject* FindActiveObject(Scene& scene, std::string_view name) {
    // An inactive or dying object is passed over, so a live one of the same name further on is
    // still found.
    for (const auto& object : scene.objects()) {
        if (object->name() == name && !object->IsDestroyRequested() && object->activeInHierarchy()) {
            return object.get();
        }
    }
    return nullptr;
}

Button* FindButton(Scene& scene, std::string_view name) {
    GameObject* object = FindActiveObject(scene, name);
    return object ? object->GetComponent<Button>() : nullptr;
}

Vec2 ScreenCenterOf(const RectTransform& rt) {
    const auto corners = rt.GetWorldCorners();
    // Corners 0 and 2 are opposite, so their midpoint is the centre even for a rotated rect: (100,
    // 50) and (300, 150) give (200, 100).
    return (corners[0] + corners[2]) * 0.5f;
}

bool IsTouchable(Scene& scene, std::string_view name) {
    GameObject* object = FindActiveObject(scene, name);
    const RectTransform* rt = object ? object->GetComponent<RectTransform>() : nullptr;
    if (!rt) return false;
    // The hit test knows no screen edge: a page row keeps its pages laid out side by side, and a button
    // on a page off the screen is still hit there. A finger only reaches what is on the screen.
    const Vec2 at = ScreenCenterOf(*rt);
    const Vec2 screen = Canvas::ScreenSize();
    const bool onScreen = at.x >= 0.0f && at.x < screen.x && at.y >= 0.0f && at.y < screen.y;
    if (!onScreen) return false;
    const GameObject* hit = EventSystem::Of(scene).RaycastTop(at);
    // A hit on a child counts, since a label may lie on top of its button.
    return hit && (hit == object || hit->transform().IsChildOf(object->transform()));
}

Result<void> Press(Scene& scene, std::string_view name) {
    InputSystem* input = InputSystem::Current();
    if (!input)
        return Fail("UI press '" + std::string(name) + "': no InputSystem exists to queue the tap on");
    GameObject* object = FindActiveObject(scene, name);
    if (!object)
        return Fail("UI press: no active object named '" + std::string(name) + "' in scene '" + scene.name() +
                    "'");
    const RectTransform* rt = object->GetComponent<RectTransform>();
    if (!rt) return Fail("UI press '" + std::string(name) + "': the object has no RectTransform");
    // The point is fixed now; an object that moves before the tap plays is not followed.
    input->scripted().Tap(ScreenCenterOf(*rt));
    return {};
}

Result<void> Drag(Vec2 from, Vec2 to, int frames) {
    InputSystem* input = InputSystem::Current();
    if (!input) return Fail("UI drag: no InputSystem exists to queue the drag on");
    using K = InputEvents::Kind;
    // At least one move reaches `to` before the release.
    frames = std::max(1, frames);
    input->scripted().Queue(InputEvents{{{K::PointerMove, from, 0}, {K::PointerDown, from, 0}}});
    for (int i = 1; i <= frames; ++i) {
        // Four frames give t = 0.25, 0.5, 0.75 and 1.
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        input->scripted().Queue(InputEvents{{{K::PointerMove, from + (to - from) * t, 0}}});
    }
    input->scripted().Queue(InputEvents{{{K::PointerUp, to, 0}}});
    return {};
}

}  // namespace engine::ui
