#pragma once
// The part of the window the device leaves to the game (the insets the platform glue reports): a
// SafeArea on an object straight under the root canvas keeps its rect there, every frame, so whatever is
// anchored inside it stays clear of a notch or a gesture bar after any resize or rotation.
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class SafeArea : public Component {
  public:
    /// Window pixels at each edge that the device keeps for itself (a notch, rounded corners, a gesture
    /// bar). Zero until the platform glue sets them (SDL 2.26 reports none on the desktop).
    struct Insets {
        int left = 0, right = 0, top = 0, bottom = 0;
    };
    static void SetInsets(Insets insets);
    static Insets insets();

  protected:
    void Awake() override { Apply(); }
    void LateUpdate() override { Apply(); }

  private:
    void Apply();
};

/// The safe area in screen pixels (the whole screen when no input system or no insets).
Rect SafeScreenRect();

}  // namespace engine::ui
