#pragma once
// Mutes and unmutes the shared AudioPlayer source, showing which state it is in.
#include <string>

#include "engine/core/Core.h"
#include "engine/ui/Image.h"

namespace Fernwick {
class MuteBtn : public engine::Component {
  public:
    engine::Ref<engine::ui::Image> muteImage;
    /// Sprite names.
    std::string muteSprite, unMuteSprite;

    /// Flips the shared mute switch (needs an AudioPlayer in the scene) and updates the image.
    void OnClick();

  protected:
    void Start() override;

  private:
    void Refresh();
};
}  // namespace Fernwick
