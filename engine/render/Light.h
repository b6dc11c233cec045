#pragma once
// A directional light shining along its transform's forward. The renderer uses the first enabled one.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace engine {

class Light : public Component {
  public:
    Vec4 color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;

    Vec3 direction() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    int _slot = -1;
};

}  // namespace engine
