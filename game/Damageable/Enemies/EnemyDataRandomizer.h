#pragma once
// Gives each copy of a zombie its own size: when first run, the model node's local scale becomes its
// authored scale times a factor drawn uniformly from scaleRandomizeRange; then the component removes itself.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"

class EnemyDataRandomizer : public engine::Component {
  public:
    /// Authored: the model node to size.
    engine::Ref<engine::GameObject> targetObject;
    /// Authored: (minimum, maximum) factor.
    std::array<float, 2> scaleRandomizeRange{1.0f, 1.0f};

  protected:
    void Start() override;
};
