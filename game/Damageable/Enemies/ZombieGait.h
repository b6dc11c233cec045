#pragma once
// Keeps a zombie's stride in step with the ground it covers: each frame the model's horizontal speed,
// smoothed, over the kind's chase speed becomes the Animator's "WalkSpeed". Measured from the model's
// own movement, so it holds for every mover (navigation agent, straight line, knock-back).
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"

class ZombieGait : public engine::Component {
  public:
    // Before the Animator (1000), so this frame's pace plays this frame.
    static constexpr int kExecutionOrder = 999;
    /// The pace at which the walk clips play at their own speed; set from the kind.
    float chaseSpeed = 3.0f;
    /// Stride pace bounds: a zombie pushing against the car still shuffles, none runs off its legs.
    static constexpr float kMinPace = 0.3f;
    static constexpr float kMaxPace = 2.5f;

    float pace() const { return _pace; }

  protected:
    void Start() override;
    void Update() override;

  private:
    engine::Ref<engine::Animator> _animator;
    engine::Vec3 _last{0.0f};
    float _pace = 1.0f;
};
