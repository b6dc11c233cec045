#pragma once
// Sizes its own rect to its layout sizes (a text box that grows with its text, a list that grows
// with its rows).
#include "engine/core/Component.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine::ui {

class ContentSizeFitter : public Component, public ILayoutController {
  public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(Axis::Horizontal); }
    void SetLayoutVertical() override { Fit(Axis::Vertical); }
    bool controlsSelf() const override { return true; }

  private:
    void Fit(Axis axis);
};

}  // namespace engine::ui
