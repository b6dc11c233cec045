#pragma once
// Keeps a zombie's stride in step with the ground it covers: each frame the model's horizontal speed,
// smoothed, over the kind's chase speed becomes the Animator's "WalkSpeed". Measured from the model's
// own movement, so it holds for every mover (navigation agent, straight line, knock-back).
//
// It also decides whether the limbs need a pose at all: only while the near (limbed) level of the
// model's LodGroup shows to the scene's camera. Further out, or outside the view, the Animator's states
// and clocks run on unposed (stepped less often, by the game time gone), so a zombie walking back into
// view carries on mid-stride. ZombieGaits steps every zombie's gait and animator in one pass; neither
// has a per-frame call of its own.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"

namespace engine {
class LodGroup;
class LodGroupView;
}  // namespace engine

class ZombieGait : public engine::Component {
  public:
    /// The pace at which the walk clips play at their own speed; set from the kind.
    float chaseSpeed = 3.0f;
    /// Stride pace bounds: a zombie pushing against the car still shuffles, none runs off its legs.
    static constexpr float kMinPace = 0.3f;
    static constexpr float kMaxPace = 2.5f;
    /// The near level is posed while the group, grown by this much, would show it: a zombie about to
    /// step up to its limbs has them posed a frame early, never drawn in a stale pose.
    static constexpr float kPoseMargin = 1.15f;

    float pace() const { return _pace; }

    /// One step at game time `now`: the pace from the ground covered since the last step, then the
    /// animator advanced by the time gone, posed only when `view` (the scene's camera; null: none, so
    /// everything is posed) shows the limbs. True when it posed them.
    bool Step(double now, const engine::LodGroupView* view);

  protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class ZombieGaits;  // keeps _slot

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::LodGroup> _lod;
    engine::Vec3 _last{0.0f};
    double _lastStep = 0.0;  // game time
    float _pace = 1.0f;
    int _walkSpeed = -1;  // the animator's "WalkSpeed"
    int _slot = -1;       // in ZombieGaits
    bool _started = false;
};
