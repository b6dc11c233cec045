#pragma once
// Where the player's ears are. Sources with a spatial blend fade with their distance to the most
// recently enabled listener and pan toward its side; with no listener every source is heard flat.
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
  public:
    /// The listener sources hear through, or nullptr when none is enabled. Valid for this frame.
    static AudioListener* Current();

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
