#pragma once
// Immediate layout: sizes are gathered children first, then rects are set parents first, width
// before height (so wrapped text knows its width before its height is asked).
#include "engine/ui/RectTransform.h"

namespace engine::ui {

/// Something that sets rects during a rebuild (layout groups size their children, fitters themselves).
class ILayoutController {
  public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    /// Controllers of their own rect run before those that place children on the same object.
    virtual bool controlsSelf() const { return false; }
};

class LayoutRebuilder {
  public:
    /// Lays out `root` and everything below it now. The UI also does this for every canvas each frame.
    static void ForceRebuildLayoutImmediate(RectTransform& root);
};

}  // namespace engine::ui
