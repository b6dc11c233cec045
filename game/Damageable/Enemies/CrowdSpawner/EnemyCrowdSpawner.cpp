/*
 * Fills a wave with zombies from a spawn plan. LoadSpawnData resolves the kinds and starts
 * parallel routines: Spawning makes batches, Rate and BatchSize change the pause and the batch
 * size it reads, and a Special makes one zombie after a delay. They spawn through SpawnEnemy,
 * which lists each zombie in _damageables; that list limits Spawning and lets the spawner clear
 * away what is left when the game finishes or it is destroyed.
 */
#include "game/Damageable/Enemies/CrowdSpawner/EnemyCrowdSpawner.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshWorld.h"
#include "game/ChapterData/ChapterData.h"
#include "game/ChapterData/CurrentChapterData.h"
#include "game/Damageable/DamageableTypeHolder.h"
#include "game/Damageable/DamageablesManager.h"
#include "game/Damageable/Enemies/Enemy.h"
#include "game/Damageable/Enemies/EnemyAssets.h"
#include "game/Fernwick/Events/GameFinishedEvent.h"
#include "game/Fernwick/Utilities/EnumerableExtension.h"

namespace {
const DamageableTypeHolder& Types(const DamageableTypeHolder* holder) {
    static const DamageableTypeHolder defaults;
    return holder ? *holder : defaults;
}
}  // namespace

void EnemyCrowdSpawner::Start() {
    Fernwick::GameFinishedEvent::Register(
        engine::Action<int>::Bind(this, &EnemyCrowdSpawner::OnGameFinished));
    _registered = true;
    _chapterData = chapterData ? chapterData->chapterData : nullptr;
    _started = true;
}

void EnemyCrowdSpawner::OnDestroy() {
    if (_registered) {
        Fernwick::GameFinishedEvent::UnRegister(
            engine::Action<int>::Bind(this, &EnemyCrowdSpawner::OnGameFinished));
    }
    EndZombies();
}

void EnemyCrowdSpawner::LoadSpawnData(const CrowdSpawnData& spawnData) {
    // The plan is copied, since the routines read it long after this call returns.
    _spawnData = spawnData;
    _crowdKinds.clear();
    for (const std::string& name : spawnData.enemyPrefab) {
        const EnemyData* kind = enemyAssets ? enemyAssets->Find(name) : nullptr;
        if (kind) {
            _crowdKinds.push_back(kind);
        } else {
            engine::Log::Error(
                "EnemyCrowdSpawner '{}': the spawn plan names zombie kind '{}', which enemies.json "
                "does not define; it is left out",
                gameObject().name(), name);
        }
    }
    _currentSpawnRate = spawnData.startSpawnRate;
    // A plan without a single known crowd kind spawns only its special zombies.
    if (!_crowdKinds.empty()) _routines.push_back(StartCoroutine(Spawning()));
    _routines.push_back(StartCoroutine(Rate()));
    _routines.push_back(StartCoroutine(BatchSize()));
    for (const SpesialEnemy& special : spawnData.SpcialEnemies) {
        const EnemyData* kind = enemyAssets ? enemyAssets->Find(special.EnemyPrefab) : nullptr;
        if (!kind) {
            engine::Log::Error(
                "EnemyCrowdSpawner '{}': the special zombie kind '{}' is not in enemies.json; it is "
                "left out",
                gameObject().name(), special.EnemyPrefab);
            continue;
        }
        _routines.push_back(StartCoroutine(Special(special.SpawnDelay, kind)));
    }
}

void EnemyCrowdSpawner::OnGameFinished(int) {
    // Routines stop before the clearing, or Spawning could refill the list. PopIns is not among
    // them and may go on.
    for (const engine::RoutineHandle& routine : _routines) StopCoroutine(routine);
    _routines.clear();
    EndZombies();
}

void EnemyCrowdSpawner::EndZombies() {
    while (!_damageables.empty()) {
        // The entry leaves the list and the handler is removed before the zombie ends, so its end
        // cannot lead back to this entry. Testing for empty each round lets the list change
        // meanwhile.
        const DamageableRef front = _damageables.front();
        _damageables.erase(_damageables.begin());
        IDamageable* zombie = front.Get();
        if (!zombie) continue;
        zombie->DamageableDestroyedEvent.Remove(this, &EnemyCrowdSpawner::OnZombieDestroyed);
        // Cleared away, not killed: no kill counted, no experience.
        Enemy::EndWithoutKill(*zombie);
    }
}

void EnemyCrowdSpawner::OnZombieDestroyed(IDamageable* damageable) {
    damageable->DamageableDestroyedEvent.Remove(this, &EnemyCrowdSpawner::OnZombieDestroyed);
    auto it = std::find_if(_damageables.begin(), _damageables.end(),
                           [damageable](const DamageableRef& entry) { return entry.Is(damageable); });
    if (it != _damageables.end()) _damageables.erase(it);
}

const EnemyData* EnemyCrowdSpawner::GetEnemy() const {
    return Fernwick::EnumerableExtension::PickRandom(_crowdKinds);
}

// Picks a random point in a random area, taking the area's local scale as its size: scale x 4 and
// z 10 give offsets of up to 2 and 5 from the centre. The spawner's rotation turns the offset. A
// navigation mesh point found within kSpawnSearchDistance replaces the raw one.
engine::Vec3 EnemyCrowdSpawner::GetSpawnPosition() const {
    const engine::Ref<engine::GameObject> picked = Fernwick::EnumerableExtension::PickRandom(spawnAreas);
    engine::GameObject* area = picked.Get();
    assert(area && "EnemyCrowdSpawner: every spawn area must stay alive as long as its spawner");
    engine::RandomStream& random = engine::Random::Sim();
    const engine::Vec3 scale = area->transform().localScale();
    const engine::Vec3 offset(random.Range(0.5f * scale.x, -0.5f * scale.x), 0.0f,
                              random.Range(0.5f * scale.z, -0.5f * scale.z));
    const engine::Vec3 point = area->transform().position() + transform().rotation() * offset;
    if (const auto* nav = gameObject().scene().FindService<engine::NavMeshWorld>(); nav && nav->IsBuilt()) {
        engine::NavMeshHit hit;
        if (nav->SamplePosition(point, kSpawnSearchDistance, hit)) return hit.position;
    }
    return point;
}

// Looked up at each spawn, so a vehicle registered later is still found; nullptr when none is
// listed or the first is gone.
IDamageable* EnemyCrowdSpawner::CarTarget() const {
    DamageablesManager* registry = DamageablesManager::Instance();
    if (!registry) return nullptr;
    const std::vector<DamageableRef>& cars = registry->GetDamageable(Types(typeHolder).carType);
    return cars.empty() ? nullptr : cars.front().Get();
}

// The list entry and the event handler are added together, and OnZombieDestroyed undoes both.
// enemyData is kept by address, so it must outlive the zombie.
Enemy* EnemyCrowdSpawner::SpawnEnemy(const EnemyData& enemyData, IDamageable* target,
                                     float healthMultiplier) {
    engine::GameObject& copy =
        engine::Instantiate(enemyData.enemy, GetSpawnPosition(), glm::identity<engine::Quat>());
    Enemy* enemy = copy.GetComponent<Enemy>();
    assert(enemy && "EnemyCrowdSpawner: a zombie kind's template must carry an Enemy at its root");
    if (typeHolder) enemy->typeHolder = typeHolder;
    enemy->enemyData = &enemyData;
    if (target) enemy->LoadTarget(target);
    enemy->LoadHealth(enemyData.CalculateHealth(0, healthMultiplier));
    enemy->LoadDamage(enemyData.CalculateDamage(0));
    StartPopIn(copy);
    _damageables.push_back(DamageableRef(enemy));
    enemy->DamageableDestroyedEvent.Add(this, &EnemyCrowdSpawner::OnZombieDestroyed);
    return enemy;
}

engine::Routine EnemyCrowdSpawner::Spawning() {
    int batches = 0;
    int restAt = kFirstRestAfter;
    while (true) {
        // Waits for Start, which sets _chapterData, and for room. The limit is tested per batch:
        // with maxSpawnCount 10 and 10 listed, a batch of 3 still comes and makes 13. A negative
        // limit counts as 0; cast directly, it would become huge.
        co_await engine::WaitUntil([this] {
            return _started &&
                   static_cast<size_t>(std::max(_spawnData.maxSpawnCount, 0)) >= _damageables.size();
        });
        // Rests come before a batch and get rarer: were kFirstRestAfter 4, batches 4 and 12 would
        // be held back by restDuration, since the count restarts and the threshold doubles to 8.
        if (++batches >= restAt) {
            batches = 0;
            restAt *= 2;
            co_await engine::WaitForSeconds(_spawnData.restDuration);
        }
        const float multiplier = _chapterData ? _chapterData->multiplier : 1.0f;
        // GetEnemy has a kind to return because LoadSpawnData starts this routine only when
        // _crowdKinds is not empty.
        for (int i = 0; i < _spawnCount; ++i) SpawnEnemy(*GetEnemy(), CarTarget(), multiplier);
        co_await engine::WaitForSeconds(_currentSpawnRate);
    }
}

// Moves the pause between batches from startSpawnRate toward minSpawnRate along the curve: from 5
// to 1, a curve value of 0.5 gives 3. A duration of 0 skips the loop, so nothing divides by zero
// and the start rate stays.
engine::Routine EnemyCrowdSpawner::Rate() {
    const Curve01 curve{_spawnData.spawnRateCurve};
    const float duration = _spawnData.rateFullDuration;
    const float start = _spawnData.startSpawnRate;
    const float end = _spawnData.minSpawnRate;
    float timer = 0.0f;
    while (timer < duration) {
        timer = std::clamp(timer + engine::Time::deltaTime(), 0.0f, duration);
        _currentSpawnRate = start + (end - start) * std::clamp(curve.Evaluate(timer / duration), 0.0f, 1.0f);
        co_await engine::WaitForEndOfFrame();
    }
}

// Grows the batch by one per step: maxCount 3 and interval 10 raise it on the first run, then 10
// and 20 seconds later.
engine::Routine EnemyCrowdSpawner::BatchSize() {
    for (int i = 0; i < _spawnData.maxCount; ++i) {
        ++_spawnCount;
        co_await engine::WaitForSeconds(_spawnData.interval);
    }
}

engine::Routine EnemyCrowdSpawner::Special(float delay, const EnemyData* enemyData) {
    co_await engine::WaitForSeconds(delay);
    // Neither the limit nor the chapter's multiplier applies here, yet the zombie counts toward
    // the limit.
    SpawnEnemy(*enemyData, CarTarget(), 1.0f);
}

void EnemyCrowdSpawner::StartPopIn(engine::GameObject& troop) {
    // Stopped (the spawner was deactivated): the troops it left half grown stay as they are.
    if (!IsRunning(_popInRoutine)) _popIns.clear();
    PopIn popIn{engine::Ref<engine::GameObject>(troop), 0.0f};
    // The first step is taken at once, so the troop gets its starting scale in the call that
    // spawns it.
    if (!StepPopIn(popIn)) return;
    _popIns.push_back(popIn);
    if (!IsRunning(_popInRoutine)) _popInRoutine = StartCoroutine(PopIns());
}

bool EnemyCrowdSpawner::StepPopIn(PopIn& popIn) {
    // Capped so that the last step evaluates the curve at exactly 1.
    popIn.timer = std::min(popIn.timer + engine::Time::deltaTime(), kPopInSeconds);
    engine::GameObject* node = popIn.troop.Get();
    if (!node) return false;
    node->transform().SetLocalScale(engine::Vec3(scaleCurve.Evaluate(popIn.timer / kPopInSeconds)));
    return true;
}

// One routine grows all listed troops and ends when none is left; StartPopIn then starts a new
// one. The erase predicate does the stepping as well as the test.
engine::Routine EnemyCrowdSpawner::PopIns() {
    while (!_popIns.empty()) {
        co_await engine::WaitForEndOfFrame();
        // In spawn order; a troop's last step is the one that reached full time.
        std::erase_if(_popIns,
                      [this](PopIn& popIn) { return popIn.timer >= kPopInSeconds || !StepPopIn(popIn); });
    }
}
