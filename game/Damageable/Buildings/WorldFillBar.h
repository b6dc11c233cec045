#pragma once
// A bar standing in the world (a health or release bar): the filler node is scaled along x to the fill
// amount (0..1) and moved so that it stays left-aligned within `width`.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Material;
}

class WorldFillBar : public engine::Component {
  public:
    /// Authored: the coloured part that grows (nothing is moved when unset).
    engine::Ref<engine::GameObject> filler;
    /// Full width of the bar in its local x.
    float width = 1.0f;

    /// Clamps to 0..1.
    void SetFill(float amount);
    float fillAmount() const { return _fill; }

  private:
    float _fill = 1.0f;
};

/// Makes `bar` such a bar, turned to the camera: a back a little larger than `width` x `height` and the
/// filler (child "Fill") just in front. Bars of one size share their meshes, so a crowd of them is one
/// draw per mesh and material.
WorldFillBar& AddWorldFillBar(engine::GameObject& bar, float width, float height,
                              const std::shared_ptr<engine::Material>& back,
                              const std::shared_ptr<engine::Material>& fill);
