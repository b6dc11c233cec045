#pragma once
// A live Engine with one empty scene, for tests that need the frame.
#include <string>

#include "engine/core/Core.h"

namespace testing_support {

class EngineFixture {
  public:
    static constexpr float kFrame = 1.0f / 60.0f;

    EngineFixture() {
        engine.RegisterScene({"Test", [](engine::Scene&) {}, {}});
        engine.LoadSceneNow("Test");
    }
    void Frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) engine.Tick(dt);
    }
    engine::Scene& scene() { return engine.scene(); }

    engine::Engine engine;
};

}  // namespace testing_support
