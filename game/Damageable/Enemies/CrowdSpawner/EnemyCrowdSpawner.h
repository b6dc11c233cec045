#pragma once
// The wave's main stream of zombies. LoadSpawnData starts its routines: batches at a period that eases
// from startSpawnRate to minSpawnRate, a batch size that grows maxCount times, rests at doubling batch
// counts, a hold while more than maxSpawnCount of its zombies live, and the plan's special zombies after
// their delays. Every zombie aims at element 0 of the "Car" list and pops in from nothing. At the run's
// end, and when the spawner is destroyed with its wave, it ends every zombie of its own still alive.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/ChapterData/CrowdSpawnData.h"
#include "game/Damageable/Enemies/Curve01.h"
#include "game/Damageable/IDamageable.h"
#include "game/WaveManager/WaveSeams.h"

class ChapterData;
class CurrentChapterData;
class Enemy;
class EnemyAssets;
struct DamageableTypeHolder;
struct EnemyData;

class EnemyCrowdSpawner : public engine::Component, public ICrowdSpawner {
  public:
    static constexpr float kPopInSeconds = 0.3f;
    static constexpr float kSpawnSearchDistance = 100.0f;
    /// Batches before the first rest; the gap doubles after each rest.
    static constexpr int kFirstRestAfter = 5;

    /// Authored: gives the "Car" type name (defaults when unset).
    const DamageableTypeHolder* typeHolder = nullptr;
    /// Authored: the run's chapter selection; its chapter's multiplier scales crowd health (1 when unset).
    CurrentChapterData* chapterData = nullptr;
    /// Authored: resolves the plan's zombie kind names.
    const EnemyAssets* enemyAssets = nullptr;
    /// Authored: rectangular areas (position = centre, local scale x and z = width and depth).
    std::vector<engine::Ref<engine::GameObject>> spawnAreas;
    /// Authored: the pop-in growth (not clamped, so it may overshoot).
    Curve01 scaleCurve;

    /// Stores the plan and starts the spawning, rate, batch-size and one special routine per entry.
    /// A kind name the assets do not know is logged and left out.
    void LoadSpawnData(const CrowdSpawnData& spawnData) override;
    void OnGameFinished(int code);
    void OnZombieDestroyed(IDamageable* damageable);

    /// A uniformly random kind of the plan's crowd.
    const EnemyData* GetEnemy() const;
    /// A random point of a random area, turned by the spawner's rotation, moved onto the walkable surface
    /// when it is within kSpawnSearchDistance.
    engine::Vec3 GetSpawnPosition() const;

    float currentSpawnRate() const { return _currentSpawnRate; }
    int spawnCount() const { return _spawnCount; }
    /// Zombies of this spawner still alive, in spawn order.
    size_t AliveCount() const { return _damageables.size(); }
    const std::vector<DamageableRef>& damageables() const { return _damageables; }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    Enemy* SpawnEnemy(const EnemyData& enemyData, IDamageable* target, float healthMultiplier);
    IDamageable* CarTarget() const;
    void EndZombies();
    engine::Routine Spawning();
    engine::Routine Rate();
    engine::Routine BatchSize();
    engine::Routine Special(float delay, const EnemyData* enemyData);
    // The pop-in of every zombie still growing, one routine for all of them: a routine each was a task
    // slot and a frame for every zombie of a spawning burst. Each one steps as its own routine would
    // have: once as it is spawned, then at the end of every frame until its time is up.
    struct PopIn {
        engine::Ref<engine::GameObject> troop;
        float timer = 0.0f;
    };
    void StartPopIn(engine::GameObject& troop);
    /// False once the troop is gone or fully grown.
    bool StepPopIn(PopIn& popIn);
    engine::Routine PopIns();

    float _currentSpawnRate = 0.0f;
    int _spawnCount = 1;
    CrowdSpawnData _spawnData;
    std::vector<const EnemyData*> _crowdKinds;
    std::vector<DamageableRef> _damageables;
    std::vector<engine::RoutineHandle> _routines;
    std::vector<PopIn> _popIns;
    engine::RoutineHandle _popInRoutine;
    const ChapterData* _chapterData = nullptr;
    bool _started = false;
    bool _registered = false;
};
