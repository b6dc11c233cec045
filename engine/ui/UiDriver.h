#pragma once
// Finding and pressing UI by object name, for tests and the autoplay bot. Presses go through the real
// input path (a scripted tap at the object's centre), so they hit exactly what a finger would.
#include <string_view>

#include "engine/core/MathTypes.h"
#include "engine/core/Result.h"
#include "engine/core/Scene.h"

namespace engine::ui {

class Button;
class RectTransform;

/// The first active object named `name` in `scene` (creation order), or nullptr.
GameObject* FindActiveObject(Scene& scene, std::string_view name);
/// The Button on the first active object named `name`, or nullptr.
Button* FindButton(Scene& scene, std::string_view name);
/// Centre of the rect in screen pixels (bottom-left origin).
Vec2 ScreenCenterOf(const RectTransform& rt);
/// Whether a touch at the centre of `name` reaches that object (or one of its children) first; never for
/// an object whose centre is off the screen.
bool IsTouchable(Scene& scene, std::string_view name);
/// Queues a tap at the centre of the active object `name` on the current InputSystem. The click lands
/// over the next two frames. Fails (naming the object) when it is missing, has no rect, or there is no
/// InputSystem.
Result<void> Press(Scene& scene, std::string_view name);
/// Queues a drag from `from` to `to` (screen pixels) over `frames` frames, then a release.
Result<void> Drag(Vec2 from, Vec2 to, int frames);

}  // namespace engine::ui
