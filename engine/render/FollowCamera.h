#pragma once
// A chase rig: keeps this object at `offset` in the target's frame (behind and above a car), eases
// towards that spot and turns to look at the target. Runs in LateUpdate, after the target moved.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"

namespace engine {

class FollowCamera : public Component {
  public:
    Ref<GameObject> target;
    /// Where to sit, in the target's local frame (x right, y up, z forward).
    Vec3 offset{0.0f, 12.0f, -10.0f};
    /// Point looked at, in the target's local frame.
    Vec3 lookOffset{0.0f, 0.0f, 4.0f};
    /// Seconds to cover most of the way (0 = rigid). Uses unscaled time so a paused game still settles.
    float positionSmoothTime = 0.15f;
    float rotationSmoothTime = 0.1f;
    bool lookAtTarget = true;

    /// Jumps to the follow pose now (after a teleport, at level start); no-op without a target.
    void ForcePosition();
    /// The pose the rig eases towards; false without a target.
    bool DesiredPose(Vec3& position, Quat& rotation) const;

  protected:
    void LateUpdate() override;

  private:
    Vec3 _velocity{0.0f};
};

}  // namespace engine
