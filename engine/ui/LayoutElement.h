#pragma once
// Layout sizes: what an object would like to be (min, preferred, flexible share) along each axis.
// Widgets that know their content (text, images, layout groups) answer as ILayoutElement; a
// LayoutElement component overrides them where it sets a value (values below 0 mean "not set").
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class ILayoutElement {
  public:
    virtual ~ILayoutElement() = default;
    /// Called children first, before the sizes along that axis are read.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return -1.0f; }
    virtual float preferredWidth() const { return -1.0f; }
    virtual float flexibleWidth() const { return -1.0f; }
    virtual float minHeight() const { return -1.0f; }
    virtual float preferredHeight() const { return -1.0f; }
    virtual float flexibleHeight() const { return -1.0f; }
    /// Among the providers on one object, the highest priority that sets a value wins.
    virtual int layoutPriority() const { return 0; }
};

class LayoutElement : public Component, public ILayoutElement {
  public:
    /// Taken out of the parent's layout group entirely (placed by hand).
    bool ignoreLayout = false;
    float minWidthValue = -1.0f, minHeightValue = -1.0f;
    float preferredWidthValue = -1.0f, preferredHeightValue = -1.0f;
    float flexibleWidthValue = -1.0f, flexibleHeightValue = -1.0f;
    int priority = 1;

    float minWidth() const override { return minWidthValue; }
    float preferredWidth() const override { return preferredWidthValue; }
    float flexibleWidth() const override { return flexibleWidthValue; }
    float minHeight() const override { return minHeightValue; }
    float preferredHeight() const override { return preferredHeightValue; }
    float flexibleHeight() const override { return flexibleHeightValue; }
    int layoutPriority() const override { return priority; }
};

/// Reads the effective layout sizes of an object from all its enabled providers.
class LayoutUtility {
  public:
    static float GetMinSize(const RectTransform& rt, Axis axis);
    /// At least the min size.
    static float GetPreferredSize(const RectTransform& rt, Axis axis);
    static float GetFlexibleSize(const RectTransform& rt, Axis axis);
    static float GetMinWidth(const RectTransform& rt) { return GetMinSize(rt, Axis::Horizontal); }
    static float GetPreferredWidth(const RectTransform& rt) { return GetPreferredSize(rt, Axis::Horizontal); }
    static float GetPreferredHeight(const RectTransform& rt) { return GetPreferredSize(rt, Axis::Vertical); }
    /// True when a LayoutElement on the object says ignoreLayout.
    static bool IgnoresLayout(const RectTransform& rt);
};

}  // namespace engine::ui
