#pragma once
// Hands out the scene's virtual joystick: the cached one while it lives, else the first in the scene,
// else a new copy of its template. Callers add and remove their touch and drag handlers through it.
#include "engine/core/Core.h"
#include "game/Fernwick/InputManager/InputManager.h"

namespace Fernwick {

class InputProvider {
  public:
    /// Builds a joystick when the scene has none.
    engine::Prefab _prefab;

    InputManager* GetInputManager();
    void AddOnTouch(const engine::Action<bool>& action);
    void RemoveOnTouch(const engine::Action<bool>& action);
    void AddOnDrag(const engine::Action<engine::Vec3, float>& action);
    void RemoveOnDrag(const engine::Action<engine::Vec3, float>& action);

  private:
    // A new scene has its own joystick: the cached one reads empty once its scene is gone.
    engine::Ref<InputManager> _cachedInputManager;
};

}  // namespace Fernwick
