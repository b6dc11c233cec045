#pragma once
// One small sprite flying an arc from one point to another, scaled along its curve, then handed back to
// its SplashManager's idle stack.
#include "engine/core/Core.h"
#include "game/Tools/FxCurves.h"

class SplashManager;

class SplashSolo : public engine::Component {
  public:
    engine::Ref<SplashManager> splashManager;
    /// Seconds of a flight: drawn uniformly from (min, max).
    engine::Vec2 durationRange{0.2f, 0.4f};
    float time_duration = 0.3f;
    float time_start = 0.0f;
    /// Absolute height range of the arc's control point.
    engine::Vec2 heightRange{0.0f, 1.0f};
    /// How far sideways the arc may bow, both ways.
    float crossAmount = 2.0f;
    engine::Ref<engine::GameObject> point_start;
    engine::Ref<engine::GameObject> point_end;
    engine::Vec3 point_mid{0.0f};
    Tools::Curve01 scaleCurve{{{0.0f, 1.0f}, {1.0f, 1.0f}}};

    /// Starts a flight from `start` to `end` (followed as they move) and shows the sprite.
    void SetData(SplashManager& manager, engine::GameObject& start, engine::GameObject& end);

  protected:
    void Update() override;
};
