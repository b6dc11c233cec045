/*
 * Finds the joystick and forwards handler changes to its events. Adding goes through
 * GetInputManager, which may search the scene or instantiate the template; removing looks only at
 * the cached reference.
 */
#include "game/Fernwick/InputManager/InputProvider.h"

namespace Fernwick {

InputManager* InputProvider::GetInputManager() {
    if (InputManager* cached = _cachedInputManager.Get()) return cached;
    InputManager* found = engine::FindFirstObjectByType<InputManager>(true);
    if (!found && _prefab) found = engine::Instantiate(_prefab).GetComponent<InputManager>();
    // The remove calls depend on this reference, as they do no search of their own.
    if (found) _cachedInputManager = engine::Ref<InputManager>(*found);
    return found;
}

void InputProvider::AddOnTouch(const engine::Action<bool>& action) {
    // With no joystick in the scene and no template, the handler is not added.
    if (InputManager* manager = GetInputManager()) manager->OnTouchEvent.Add(action);
}
// Removing never builds a joystick: it may run while its scene is being torn down.
void InputProvider::RemoveOnTouch(const engine::Action<bool>& action) {
    if (InputManager* manager = _cachedInputManager.Get()) manager->OnTouchEvent.Remove(action);
}
void InputProvider::AddOnDrag(const engine::Action<engine::Vec3, float>& action) {
    if (InputManager* manager = GetInputManager()) manager->OnDragEvent.Add(action);
}
void InputProvider::RemoveOnDrag(const engine::Action<engine::Vec3, float>& action) {
    if (InputManager* manager = _cachedInputManager.Get()) manager->OnDragEvent.Remove(action);
}

}  // namespace Fernwick
