#pragma once
// The part of the window the device leaves to the game (InputSystem::safeInsets): a SafeArea on an
// object straight under the root canvas keeps its rect there, every frame, so whatever is anchored
// inside it stays clear of a notch or a gesture bar after any resize or rotation.
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class SafeArea : public Component {
  protected:
    void Awake() override { Apply(); }
    void LateUpdate() override { Apply(); }

  private:
    void Apply();
};

/// The safe area in screen pixels (the whole screen when no input system or no insets).
Rect SafeScreenRect();

}  // namespace engine::ui
