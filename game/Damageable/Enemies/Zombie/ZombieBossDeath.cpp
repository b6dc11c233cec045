#include "game/Damageable/Enemies/Zombie/ZombieBossDeath.h"

#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/Damageable/Enemies/Enemy.h"
#include "game/Damageable/Enemies/EnemyAnimator.h"
#include "game/Damageable/Enemies/EnemyHealth.h"

engine::Event<>& ZombieBossDeath::BossKilledEvent() {
    static engine::Event<> event;
    return event;
}

void ZombieBossDeath::Start() {
    if (Enemy* owner = enemy.Get())
        owner->DamageableDestroyedEvent.Add(this, &ZombieBossDeath::OnBossDestroyed);
}

void ZombieBossDeath::OnBossDestroyed(IDamageable*) {
    Enemy* owner = enemy.Get();
    if (owner) owner->DamageableDestroyedEvent.Remove(this, &ZombieBossDeath::OnBossDestroyed);
    // A zombie's destroyed event comes once per death, but a second one must not grant a second menu.
    if (_died) return;
    _died = true;
    if (engine::GameObject* model = meshRenderer.Get(); model && deathMaterial) {
        for (engine::MeshRenderer* renderer : model->GetComponentsInChildren<engine::MeshRenderer>(true))
            renderer->SetSharedMaterial(deathMaterial);
    }
    const EnemyHealth* health = enemyHealth.Get();
    if (health && health->CurrentHealth <= 0.0f) BossKilledEvent().Invoke();
    if (deathPartilce.build) {
        engine::GameObject& puff = engine::Instantiate(
            deathPartilce, transform().position() + engine::Vec3(0.0f, kParticleHeight, 0.0f),
            glm::identity<engine::Quat>());
        engine::Destroy(puff, kParticleLifetime);
    }
    if (auto* animator = gameObject().GetComponent<EnemyAnimator>()) {
        animator->SetBool("Death", true);
        animator->SetBool("Dead", true);
    }
}
