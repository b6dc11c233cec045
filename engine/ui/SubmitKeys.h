#pragma once
// Desktop habits for the touch UI: Enter (or keypad Enter, or Space) presses the focused button, the one
// under the mouse, or, with the mouse over no button, the reachable button marked SubmitDefault (a
// panel's safe, expected answer), else the only button a finger could press now. The scene's
// EventSystem runs it each frame after the pointer.
#include "engine/core/Component.h"

namespace engine {
class InputState;
}  // namespace engine

namespace engine::ui {

class Button;
class EventSystem;

/// Marks the button on its object as the one Enter presses when the mouse is over no button.
class SubmitDefault : public Component {};

/// What Enter or Space would press now; nullptr when there is none, or several and no default.
Button* SubmitTarget(const EventSystem& events);
/// Whether Enter, keypad Enter or Space went down this frame.
bool SubmitKeyDown(const InputState& state);
/// Presses SubmitTarget when Enter, keypad Enter or Space went down this frame.
void ProcessSubmitKeys(const EventSystem& events);

}  // namespace engine::ui
