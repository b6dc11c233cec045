#pragma once
// Scene-wide lighting: ambient colour and linear distance fog. Lives as long as its scene.
#include "engine/core/MathTypes.h"
#include "engine/core/Scene.h"

namespace engine {

class RenderSettings : public SceneService {
  public:
    using SceneService::SceneService;

    Vec4 ambientLight{0.42f, 0.45f, 0.52f, 1.0f};
    bool fog = false;
    Vec4 fogColor{0.62f, 0.68f, 0.75f, 1.0f};
    float fogStartDistance = 30.0f;
    float fogEndDistance = 120.0f;

    /// The settings of the current Engine's scene; asserts that a scene is loaded.
    static RenderSettings& Current();
};

}  // namespace engine
