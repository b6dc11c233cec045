#pragma once
// Rows and columns: a horizontal or vertical layout group places its active children (those not
// ignoring layout) one after another, sizing them from their layout sizes when it controls their size.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/TextAnchor.h"

namespace engine::ui {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class HorizontalOrVerticalLayoutGroup : public Component, public ILayoutElement, public ILayoutController {
  public:
    Padding padding;
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = true, childForceExpandHeight = true;
    bool reverseArrangement = false;

    void CalculateLayoutInputHorizontal() override { CalcAlongAxis(Axis::Horizontal); }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(Axis::Vertical); }
    float minWidth() const override { return _min[0]; }
    float preferredWidth() const override { return _preferred[0]; }
    float flexibleWidth() const override { return _flexible[0]; }
    float minHeight() const override { return _min[1]; }
    float preferredHeight() const override { return _preferred[1]; }
    float flexibleHeight() const override { return _flexible[1]; }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(Axis::Horizontal); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(Axis::Vertical); }

  protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}

  private:
    /// The laid-out children, in arrangement order; valid until the next call.
    const std::vector<RectTransform*>& Children();
    void CalcAlongAxis(Axis axis);
    void SetChildrenAlongAxis(Axis axis);
    float AlignmentOnAxis(Axis axis) const;

    bool _vertical;
    std::vector<RectTransform*> _children;
    float _min[2] = {0, 0}, _preferred[2] = {0, 0}, _flexible[2] = {0, 0};
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace engine::ui
