#pragma once
// Draws a video player's current frame across its rect, with the clip's captions in a label. There is
// one end screen at a time, so all surfaces share one process-wide texture.
#include "engine/core/Core.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"

class VideoSurface : public engine::ui::Graphic {
  public:
    engine::Ref<engine::VideoPlayer> player;
    /// Shows the caption visible now (optional).
    engine::Ref<engine::ui::Text> caption;

    void PopulateMesh(engine::ui::UiMesh& mesh) const override;

  protected:
    void LateUpdate() override;
};
