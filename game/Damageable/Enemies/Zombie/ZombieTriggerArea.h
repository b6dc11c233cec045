#pragma once
// Wakes one sleeping zombie: 1.5 s after the vehicle first touches this volume the zombie gets the
// vehicle as its target, if both still exist. Only the first contact counts; leaving does not restart
// the wait.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider.h"

class Enemy;

class ZombieTriggerArea : public engine::Component {
  public:
    static constexpr const char* kCarTag = "Car";
    static constexpr float kWakeDelay = 1.5f;

    void LoadEnemy(Enemy& enemy);
    void OnTriggerEnter(engine::Collider& other) override;

    bool TargetFound() const { return _targetFound; }
    Enemy* enemy() const { return _enemy.Get(); }

  private:
    engine::Routine Wake(engine::Ref<engine::Collider> other);

    engine::Ref<Enemy> _enemy;
    bool _targetFound = false;
};
