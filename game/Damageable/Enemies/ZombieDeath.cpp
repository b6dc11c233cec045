/*
 * Reacts to a zombie's death at once and then tips the model over across several frames.
 * OnZombieDestroyed, called through DiedEvent, switches the colliders off, has ShowZombieDeath
 * handle material, puff and animator values, and starts Fall. ShowZombieDeath stands outside the
 * class because ZombieBossDeath calls it too, without the fall.
 */
#include "game/Damageable/Enemies/ZombieDeath.h"

#include <algorithm>

#include "engine/core/MathTypes.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/Damageable/Enemies/Enemy.h"
#include "game/Damageable/Enemies/EnemyAnimator.h"

namespace {
constexpr float kFallPitch = -90.0f;
}

void ZombieDeath::Start() {
    if (Enemy* owner = enemy.Get()) owner->DiedEvent.Add(this, &ZombieDeath::OnZombieDestroyed);
}

void ZombieDeath::OnZombieDestroyed(IDamageable*) {
    // Dropping the handler first keeps a second DiedEvent from starting another fall on top of
    // this one.
    if (Enemy* owner = enemy.Get()) owner->DiedEvent.Remove(this, &ZombieDeath::OnZombieDestroyed);
    // A corpse must not soak up shots meant for the living.
    for (engine::Collider* collider : gameObject().GetComponentsInChildren<engine::Collider>(true)) {
        collider->SetEnabled(false);
    }
    // A named empty prefab gives both branches the same type, so the authored one is passed on
    // without a copy.
    static const engine::Prefab kNoPuff;
    ShowZombieDeath(gameObject(), graphics.Get(), deathMaterial, deathPartilce ? *deathPartilce : kNoPuff);
    StartCoroutine(Fall());
}

engine::Routine ZombieDeath::Fall() {
    engine::GameObject* model = graphics.Get();
    if (!model) co_return;
    const engine::Quat start = model->transform().localRotation();
    // Multiplied on the right, the pitch turns about the model's own x axis, whichever way it
    // faced at death.
    const engine::Quat end = start * engine::Euler(kFallPitch, 0.0f, 0.0f);
    float timer = 0.0f;
    while (timer < kFallDuration) {
        // The cap lands the last step exactly on the end pose: frames of 0.15 s give 0.15, 0.3 and
        // 0.4, so fractions of 0.375, 0.75 and 1.
        timer = std::min(timer + engine::Time::deltaTime(), kFallDuration);
        if (engine::GameObject* m = graphics.Get())
            m->transform().SetLocalRotation(glm::slerp(start, end, timer / kFallDuration));
        co_await engine::WaitForEndOfFrame();
    }
    _fallen = true;
}

void ShowZombieDeath(engine::GameObject& zombie, engine::GameObject* model,
                     const std::shared_ptr<engine::Material>& material, const engine::Prefab& particle) {
    if (model && material) {
        for (engine::MeshRenderer* renderer : model->GetComponentsInChildren<engine::MeshRenderer>(true))
            renderer->SetSharedMaterial(material);
    }
    if (particle.build) {
        engine::GameObject& puff = engine::Instantiate(
            particle, zombie.transform().position() + engine::Vec3(0.0f, ZombieDeath::kParticleHeight, 0.0f),
            glm::identity<engine::Quat>());
        engine::Destroy(puff, ZombieDeath::kParticleLifetime);
    }
    if (auto* animator = zombie.GetComponent<EnemyAnimator>()) {
        animator->SetBool("Death", true);
        // ZombieGait reads this value and, once it is set, neither attaches nor detaches limbs.
        animator->SetBool("Dead", true);
    }
}
