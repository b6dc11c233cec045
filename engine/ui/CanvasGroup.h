#pragma once
// Opacity and touch behaviour for a whole subtree. Nested groups multiply their alpha and combine their
// flags (everything below a non-interactable or non-blocking group is the same), unless a group
// ignores its parents.
#include "engine/core/Component.h"

namespace engine::ui {

class CanvasGroup : public Component {
  public:
    float alpha = 1.0f;
    /// False: buttons, sliders and scroll views below ignore presses and show their disabled look.
    bool interactable = true;
    /// False: nothing below is hit by touches, which go to whatever lies underneath.
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

/// The combined effect of every group above (and on) an object.
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

/// Combines the enabled groups from `object` up to the first group that ignores its parents.
GroupState GroupStateOf(const GameObject& object);

}  // namespace engine::ui
