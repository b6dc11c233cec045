#pragma once
// Keeps the helicopter hovering above a target that rides the path: at the wave's hover offset (15 up
// when a wave loads), plus a slow random drift of at most one unit per axis. The wave's camera-angle
// set moves the hover offset, eased over two seconds.
#include "engine/anim/AnimationClip.h"
#include "engine/core/Core.h"
#include "engine/render/FollowCamera.h"

class CameraAngleManager;

class HelicopterMover : public engine::Component {
  public:
    static constexpr float kDriftSeconds = 3.0f;
    static constexpr float kOffsetChangeSeconds = 2.0f;
    static constexpr engine::Vec3 kHoverOffset{0.0f, 15.0f, 0.0f};

    /// The point hovered above (the vehicle on the road).
    engine::Ref<engine::GameObject> followingTarget;
    /// Shapes both the drift and the offset changes.
    engine::Ease noiseApllyCurve = engine::Ease::InOutQuad;
    /// The view camera that follows the helicopter.
    engine::Ref<engine::FollowCamera> vCam;

    engine::Vec3 currentOffset() const { return _currentOffset; }
    engine::Vec3 randomizeOffset() const { return _randomizeOffset; }

    /// The camera-angle callback: eases the hover offset to `offsetData` over two seconds.
    void ChangeOffset(engine::Vec3 offsetData);

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void OnLoadWave();
    void OnUnLoadWave();
    void PlaceAboveTarget();
    engine::Routine Drift();
    engine::Routine EaseOffset(engine::Vec3 target);

    engine::Ref<CameraAngleManager> _cameraAngleManager;
    engine::Vec3 _currentOffset = kHoverOffset;
    engine::Vec3 _randomizeOffset{0.0f};
    bool _registered = false;
};
