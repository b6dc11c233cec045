/*
 * Carries out an explosive's blast when its destroyed event fires. It first moves the effects out
 * of the dying object and swaps the intact look for the wreck, then gathers the damageables in
 * reach and hits each one. A hit can set off another explosive, whose own blast then runs to its
 * end inside this one's damage loop.
 */
#include "game/Damageable/Explosives/ExplosiveDeath.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/Damageable/DamagePack.h"
#include "game/Damageable/Explosives/BlastRing.h"
#include "game/Damageable/Explosives/Explosive.h"

namespace {
constexpr const char* kDamageableTag = "Damageable";

// The outermost damageable above a collider: a zombie for its head, the explosive for its shell.
IDamageable* OwnerOf(engine::Collider& collider) {
    IDamageable* owner = nullptr;
    // Climbs to the root and overwrites the find at each level, so the last one kept is the
    // outermost; null when no ancestor is damageable.
    for (const engine::Transform* t = &collider.gameObject().transform(); t; t = t->parent()) {
        if (auto* d = t->gameObject().GetComponent<IDamageable>()) owner = d;
    }
    return owner;
}
}  // namespace

void ExplosiveDeath::Start() {
    if (Explosive* owner = explosive.Get())
        owner->DamageableDestroyedEvent.Add(this, &ExplosiveDeath::OnExplosiveDestroyed);
    if (engine::GameObject* complete = completeGraphic.Get()) complete->SetActive(true);
    if (engine::GameObject* wreck = destroyedGraphic.Get()) wreck->SetActive(false);
}

void ExplosiveDeath::OnDestroy() {
    if (Explosive* owner = explosive.Get())
        owner->DamageableDestroyedEvent.Remove(this, &ExplosiveDeath::OnExplosiveDestroyed);
}

void ExplosiveDeath::OnExplosiveDestroyed(IDamageable* self) {
    // Unsubscribed first, so a second raise of the event cannot repeat the blast.
    if (Explosive* owner = explosive.Get())
        owner->DamageableDestroyedEvent.Remove(this, &ExplosiveDeath::OnExplosiveDestroyed);
    const engine::Vec3 at = transform().position();
    if (engine::GameObject* area = damageaArea.Get()) {
        // The scale is a diameter: a radius of 4 gives 8.
        area->transform().SetLocalScale(engine::Vec3(2.0f * explosionRadius));
    }
    for (const engine::Ref<engine::GameObject>& ref : afterExplosionContent) {
        engine::GameObject* object = ref.Get();
        if (!object) continue;
        // Children would go with the explosive at the end of the frame, so what must outlast it is
        // moved to the scene root.
        object->transform().SetParent(nullptr, true);
        object->SetActive(true);
        engine::Destroy(*object, kEffectLifetime);
    }
    if (engine::GameObject* area = damageaArea.Get()) {
        // Played after the loop above, which switches on a ring that was built inactive.
        if (auto* ring = area->GetComponent<BlastRing>()) ring->Play(2.0f * explosionRadius);
    }
    if (engine::GameObject* complete = completeGraphic.Get()) complete->SetActive(false);
    if (engine::GameObject* wreck = destroyedGraphic.Get()) wreck->SetActive(true);
    // A prefab without a builder means no burst.
    if (deathParticle.build) {
        engine::Destroy(engine::Instantiate(deathParticle, at, glm::identity<engine::Quat>()),
                        kEffectLifetime);
    }

    auto& physics = gameObject().scene().Service<engine::PhysicsWorld>();
    const std::vector<engine::Collider*> touched =
        physics.OverlapSphere(at, explosionRadius, damageableLayer);
    std::vector<DamageableRef> targets;
    for (engine::Collider* collider : touched) {
        IDamageable* target = OwnerOf(*collider);
        // The sphere is centred on the explosive, so its own collider can be among those touched.
        if (!target || target == self) continue;
        const DamageableRef ref(target);
        // Several colliders can lead to one owner; it is listed once and so hit once.
        if (std::find(targets.begin(), targets.end(), ref) == targets.end()) targets.push_back(ref);
    }
    // The colliders are gathered first: a hit may end its target (and a chain others) during the loop.
    for (const DamageableRef& ref : targets) {
        IDamageable* target = ref.Get();
        // Checked at the moment of the hit, not when gathered: an explosive already set off by an
        // earlier target in this loop is no longer active and is passed over.
        if (!target || !target->IsActive() || !target->SceneNode().gameObject().CompareTag(kDamageableTag))
            continue;
        // A new pack for each target, since TakeDamage gets it by reference and could change it
        // for the next.
        DamagePack pack;
        pack.Damage = deathDamage;
        target->TakeDamage(pack);
    }
}
