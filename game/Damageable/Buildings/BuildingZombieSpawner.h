#pragma once
// A building's zombie release: the first time the vehicle enters the approach volume, a bar fills over
// spawnDuration, then the linked spawner lets its zombies out. Destroying the building before the bar
// is full stops it for good; a release that already happened stays.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider.h"

class Building;
class EnemySpawner;
class IDamageable;
class SimpleTrigger;
class WorldFillBar;

class BuildingZombieSpawner : public engine::Component {
  public:
    static constexpr const char* kCarTag = "Car";

    engine::Ref<Building> building;
    engine::Ref<EnemySpawner> enemySpawner;
    /// Authored: the approach volume.
    engine::Ref<SimpleTrigger> trigger;
    /// Game seconds the bar takes to fill.
    float spawnDuration = 3.0f;
    engine::Ref<WorldFillBar> fillerImage;

    void OnEnterTrigger(engine::Collider& other);
    void OnBuildingDestroyed(IDamageable* damageable);

    bool IsTiming() const;
    bool HasReleased() const { return _released; }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine Timer();

    engine::RoutineHandle _timer{};
    bool _listening = false;
    bool _released = false;
};
