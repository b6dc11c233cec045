#pragma once
// Blends the attack layer (layer 1) of the zombie's animator on each bite: up to full weight over
// kBlendDuration, then down to half weight over the same time. Overlapping bites run overlapping blends;
// the last to write wins each frame.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class EnemyAttacker;
class EnemyAnimator;

class EnemyAnimationManager : public engine::Component {
  public:
    static constexpr int kAttackLayer = 1;
    static constexpr float kBlendDuration = 0.15f;

    /// Authored: whose bites are shown.
    engine::Ref<EnemyAttacker> enemyAttacker;
    /// Authored: the model's animator.
    engine::Ref<EnemyAnimator> anim;

    void onEnemyAttack();

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine ChangeLayerWieght(int layerIndex, float value, float delay,
                                      std::function<void()> onComplete);
};
