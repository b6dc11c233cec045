/*
 * Turns the car's first touch into a delayed hand-over of a target to the one zombie set by
 * LoadEnemy.
 */
#include "game/Damageable/Enemies/Zombie/ZombieTriggerArea.h"

#include "engine/core/GameObject.h"
#include "game/Damageable/Enemies/Enemy.h"
#include "game/Damageable/IDamageable.h"

void ZombieTriggerArea::LoadEnemy(Enemy& enemy) {
    _enemy = engine::Ref<Enemy>(enemy);
}

void ZombieTriggerArea::OnTriggerEnter(engine::Collider& other) {
    // A touch before LoadEnemy has run does not use up the one contact.
    if (_targetFound || !_enemy || !other.CompareTag(kCarTag)) return;
    _targetFound = true;
    StartCoroutine(Wake(engine::Ref<engine::Collider>(other)));
}

engine::Routine ZombieTriggerArea::Wake(engine::Ref<engine::Collider> other) {
    co_await engine::WaitForSeconds(kWakeDelay);
    engine::Collider* collider = other.Get();
    Enemy* zombie = _enemy.Get();
    // Both are resolved again after the wait. A dead zombie's object can outlast its death, hence
    // the IsAlive test.
    if (!collider || !zombie || !zombie->IsAlive) co_return;
    engine::GameObject& object = collider->gameObject();
    IDamageable* target = object.GetComponent<IDamageable>();
    // The touching collider may sit on a child of the vehicle, so its parents are searched too.
    if (!target) target = object.GetComponentInParent<IDamageable>();
    if (target) zombie->LoadTarget(target);
}
