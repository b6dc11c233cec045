#pragma once
// A rect that swallows every touch that reaches it (and so everything drawn under it), drawn only when
// its colour is not fully transparent. Usually stretched over the whole canvas.
#include "engine/ui/Graphic.h"

namespace engine::ui {

class TouchBlocker : public Graphic {
  public:
    TouchBlocker() { color = Color::Clear(); }
    void PopulateMesh(UiMesh& mesh) const override;
};

}  // namespace engine::ui
