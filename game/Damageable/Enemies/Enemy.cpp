/*
 * Keeps a zombie's loaded values and passes them, its hits and its end on to whatever listens. The
 * Load methods store the value before raising the event, so a listener that reads the field sees
 * the new one. Start enters the zombie in the DamageablesManager and DestroyDamageable takes it
 * out again; a decoration skips both.
 */
#include "game/Damageable/Enemies/Enemy.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/Damageable/DamageableTypeHolder.h"
#include "game/Damageable/DamageablesManager.h"
#include "game/Fernwick/Events/GameFinishedEvent.h"
#include "game/Qorv/QDataCollector/QDataManager.h"

engine::Event<Enemy&>& Enemy::KilledEvent() {
    static engine::Event<Enemy&> event;
    return event;
}

void Enemy::LoadTarget(IDamageable* zombieTargets) {
    Target = DamageableRef(zombieTargets);
    LoadTargetEvent.Invoke(zombieTargets);
}

void Enemy::LoadHealth(float maxHealth) {
    Health = maxHealth;
    LoadHealthEvent.Invoke(maxHealth);
}

void Enemy::LoadDamage(float damage) {
    Damage = damage;
    LoadDamageEvent.Invoke(damage);
}

const std::string& Enemy::DamageableType() const {
    static const DamageableTypeHolder defaults;
    return (typeHolder ? *typeHolder : defaults).zombieType;
}

engine::Transform& Enemy::HitPoint() {
    engine::GameObject* point = hitPoint.Get();
    // Made on demand only while the zombie is live in the scene: one being torn down has no new parts.
    if (!point && hitPointAt && isActiveAndEnabled()) {
        // Storing the reference makes later calls return this same child. An inactive zombie
        // without one answers with its own transform instead.
        point = &gameObject().scene().CreateObject("HitPoint", &transform());
        point->transform().SetLocalPosition(*hitPointAt);
        hitPoint = engine::Ref<engine::GameObject>(*point);
    }
    return point ? point->transform() : transform();
}

void Enemy::TakeDamage(DamagePack& damage) {
    if (damage.HitEvent) damage.HitEvent();
    TakeDamageEvent.Invoke(damage);
}

void Enemy::DestroyDamageable() {
    if (!isDecor) {
        // Holders hear of the death while the zombie is still registered; DiedEvent follows once
        // it is unregistered and any kill is counted.
        DamageableDestroyedEvent.Invoke(this);
        if (DamageablesManager* registry = DamageablesManager::Instance()) registry->RemoveDamageable(this);
        if (!_endedWithoutKill && !Fernwick::GameFinishedEvent::RunFinished()) CountKill();
    }
    DiedEvent.Invoke(this);
    engine::Destroy(gameObject(), kDestroyDelay);
}

void Enemy::EndWithoutKill() {
    // Set before the call because DestroyDamageable reads it to decide whether to count the kill.
    _endedWithoutKill = true;
    DestroyDamageable();
    IsAlive = false;
}

void Enemy::EndWithoutKill(IDamageable& damageable) {
    // The cast picks the uncounted end for a zombie seen through its interface.
    if (auto* enemy = dynamic_cast<Enemy*>(&damageable)) {
        enemy->EndWithoutKill();
    } else {
        damageable.DestroyDamageable();
    }
}

void Enemy::CountKill() {
    QDataCollector* counter = dataCollector;
    if (!counter) {
        if (QDataManager* data = QDataManager::Instance()) counter = data->killCounter;
    }
    if (counter) counter->AddValue(1.0f);
    KilledEvent().Invoke(*this);
}

void Enemy::Start() {
    if (isDecor) return;
    if (DamageablesManager* registry = DamageablesManager::Instance()) registry->AddDamageable(this);
}
