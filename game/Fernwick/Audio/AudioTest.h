#pragma once
// Development keys for the sound events: Space plays `audioevent`, B starts `Loop`, N stops it, the
// arrow keys Down/Up change its volume by 0.1 within 0..1.
#include "engine/core/Core.h"
#include "game/Fernwick/Audio/HyperAudioEvent.h"

namespace Fernwick {
class AudioTest : public engine::Component {
  public:
    static constexpr float kVolumeStep = 0.1f;

    /// Data assets; not owned.
    HyperAudioEvent* audioevent = nullptr;
    HyperAudioEvent_loop* Loop = nullptr;
    float Volume = 1.0f;

  protected:
    void Update() override;
};
}  // namespace Fernwick
