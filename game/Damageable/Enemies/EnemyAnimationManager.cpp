/*
 * Turns a bite into two chained routines that write one layer weight of the animator. Start
 * subscribes to the attacker and OnDestroy unsubscribes; the first blend's callback starts the
 * second.
 */
#include "game/Damageable/Enemies/EnemyAnimationManager.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/Damageable/Enemies/EnemyAnimator.h"
#include "game/Damageable/Enemies/EnemyAttacker.h"

namespace {
constexpr float kRaisedWeight = 1.0f;
constexpr float kRestingWeight = 0.5f;
}  // namespace

void EnemyAnimationManager::Start() {
    if (EnemyAttacker* attacker = enemyAttacker.Get())
        attacker->EnemyAttackEvent.Add(this, &EnemyAnimationManager::onEnemyAttack);
}

void EnemyAnimationManager::OnDestroy() {
    if (EnemyAttacker* attacker = enemyAttacker.Get())
        attacker->EnemyAttackEvent.Remove(this, &EnemyAnimationManager::onEnemyAttack);
}

void EnemyAnimationManager::onEnemyAttack() {
    StartCoroutine(ChangeLayerWieght(kAttackLayer, kRaisedWeight, 0.0f, [this] {
        StartCoroutine(ChangeLayerWieght(kAttackLayer, kRestingWeight, 0.0f, nullptr));
    }));
}

engine::Routine EnemyAnimationManager::ChangeLayerWieght(int layerIndex, float value, float delay,
                                                         std::function<void()> onComplete) {
    if (delay > 0.0f) co_await engine::WaitForSeconds(delay);
    EnemyAnimator* animator = anim.Get();
    // Read after the delay, so the blend leaves from the weight of that moment: a later bite
    // typically rises from 0.5, not 0.
    const float start = animator ? animator->GetLayerWeight(layerIndex) : 0.0f;
    float timer = 0.0f;
    while (timer < kBlendDuration) {
        // The clamp makes the last step land on the target: 0.14 + 0.02 becomes 0.15, a fraction
        // of 1.
        timer = std::clamp(timer + engine::Time::deltaTime(), 0.0f, kBlendDuration);
        const float fraction = std::clamp(timer / kBlendDuration, 0.0f, 1.0f);
        // Fetched again because the animator may go between frames.
        if (EnemyAnimator* a = anim.Get()) a->SetLayerWeight(layerIndex, start + fraction * (value - start));
        co_await engine::WaitForEndOfFrame();
    }
    if (onComplete) onComplete();
}
