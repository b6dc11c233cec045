/*
 * Moves a pointer along the path in a coroutine and publishes how far it has come as PathProgress.
 * Two things hold the pointer: a blocking building left in obstacles and a running station
 * routine. The trigger volume starts the station routine and also fills _obstacles, a separate
 * list that is counted for obstacleChangedEvent but does not stop the movement. A destroyed
 * blocking building leaves its list at once, and its navigation cut follows after a delay.
 */
#include "game/WaveManager/PathData.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshWorld.h"
#include "game/Fernwick/Events/GameFinishedEvent.h"
#include "game/Stations/Station.h"
#include "game/WaveManager/WaveSeams.h"

namespace {
// A collider may sit on a child part, so the parents are searched when its own object has no
// IDamageable.
IDamageable* DamageableOf(engine::Collider& collider) {
    engine::GameObject& object = collider.gameObject();
    if (auto* own = object.GetComponent<IDamageable>()) return own;
    return object.GetComponentInParent<IDamageable>();
}
}  // namespace

bool PathData::CanProgress() const {
    return obstacles.empty() && !(_stationRoutine && IsRunning(_stationRoutine));
}

int PathData::HostagesCount() const {
    int total = 0;
    for (const auto& ref : hostageSpawners) {
        // Entries that are empty or do not implement IHostageSpawner make the cast null and add
        // nothing.
        if (auto* spawner = dynamic_cast<IHostageSpawner*>(ref.Get())) total += spawner->HostageCount();
    }
    return total;
}

void PathData::Start() {
    Fernwick::GameFinishedEvent::Register(engine::Action<int>::Bind(this, &PathData::OnGameFinished));
    _registeredFinish = true;
    if (SimpleTrigger* volume = trigger.Get()) {
        volume->EnterTriggerEvent.Add(this, &PathData::OnEnterTrigger);
        volume->ExitTriggerEvent.Add(this, &PathData::OnExitTrigger);
    }
    for (const DamageableRef& building : obstacles) {
        if (IDamageable* d = building.Get())
            d->DamageableDestroyedEvent.Add(this, &PathData::OnBlockingBuildingDestroyed);
    }
}

void PathData::OnDestroy() {
    // OnDestroy can run without Start, and the flag keeps it from unregistering what was not
    // registered.
    if (_registeredFinish) {
        Fernwick::GameFinishedEvent::UnRegister(engine::Action<int>::Bind(this, &PathData::OnGameFinished));
    }
    for (const DamageableRef& inside : _obstacles) {
        if (IDamageable* d = inside.Get())
            d->DamageableDestroyedEvent.Remove(this, &PathData::OnObstacleDestroyed);
    }
    for (const DamageableRef& building : obstacles) {
        if (IDamageable* d = building.Get()) {
            d->DamageableDestroyedEvent.Remove(this, &PathData::OnBlockingBuildingDestroyed);
        }
    }
}

void PathData::PlacePointer(float t) {
    engine::PathCreator* creator = pathCreator.Get();
    engine::GameObject* pointer = progressPointer.Get();
    if (!creator || !pointer || !creator->HasPath()) return;
    pointer->transform().SetPositionAndRotation(
        creator->GetPointAtTime(t, engine::EndOfPathInstruction::Stop),
        creator->GetRotationAtTime(t, engine::EndOfPathInstruction::Stop));
}

void PathData::LoadPath() {
    PlacePointer(0.0f);
}

void PathData::StartPath(std::function<void()> onComplete) {
    // A restart must stop the old routine first, or two would move one pointer.
    if (_movementRoutine) StopCoroutine(_movementRoutine);
    _movementRoutine = StartCoroutine(Movement(std::move(onComplete)));
}

engine::Routine PathData::Movement(std::function<void()> onComplete) {
    engine::PathCreator* creator = pathCreator.Get();
    const float length = creator && creator->HasPath() ? creator->length() : 0.0f;
    const float duration = length / speed;
    float timer = 0.0f;
    while (true) {
        // Tested before the division below: a missing path has duration 0 and completes at once.
        // Otherwise the pointer is first placed at the end, and onComplete comes on the pass after
        // the wait.
        if (timer >= duration) {
            if (onComplete) onComplete();
            co_return;
        }
        if (CanProgress()) timer = std::clamp(timer + engine::Time::deltaTime() * ExtraSpeed, 0.0f, duration);
        PathProgress = timer / duration;
        PlacePointer(PathProgress);
        co_await engine::WaitForEndOfFrame();
    }
}

// A new boost replaces the running one: 5 s asked with 3 s left gives 5 s, not 8. The factor is
// assigned, not multiplied, so boosts do not stack.
void PathData::IncreaseSpeed(float duration) {
    if (_speedBoostRoutine && IsRunning(_speedBoostRoutine)) StopCoroutine(_speedBoostRoutine);
    _speedBoostRoutine = StartCoroutine(SpeedBoost(duration));
}

engine::Routine PathData::SpeedBoost(float duration) {
    ExtraSpeed = kBoostFactor;
    float timer = 0.0f;
    while (true) {
        if (timer >= duration) {
            ExtraSpeed = 1.0f;
            co_return;
        }
        // Runs on frame time even while the path is held, so a boost can expire during a stop.
        timer = std::clamp(timer + engine::Time::deltaTime(), 0.0f, duration);
        co_await engine::WaitForEndOfFrame();
    }
}

void PathData::OnEnterTrigger(engine::Collider& other) {
    if (other.CompareTag(kObstacleTag)) {
        IDamageable* damageable = DamageableOf(other);
        if (!damageable) {
            engine::Log::Warn("PathData '{}': '{}' is tagged Obstacle but has no IDamageable",
                              gameObject().name(), other.gameObject().name());
            return;
        }
        damageable->DamageableDestroyedEvent.Add(this, &PathData::OnObstacleDestroyed);
        _obstacles.push_back(DamageableRef(damageable));
        obstacleChangedEvent.Invoke(static_cast<int>(_obstacles.size()));
    }
    if (other.CompareTag(kStationTag)) {
        Station* station = other.gameObject().GetComponent<Station>();
        if (!station) {
            engine::Log::Warn("PathData '{}': '{}' is tagged Station but has no Station", gameObject().name(),
                              other.gameObject().name());
            return;
        }
        _stationRoutine = StartCoroutine(StationRoutine(engine::Ref<Station>(station)));
    }
}

void PathData::OnExitTrigger(engine::Collider& other) {
    if (!other.CompareTag(kObstacleTag)) return;
    if (IDamageable* damageable = DamageableOf(other)) RemoveInside(damageable);
}

void PathData::OnObstacleDestroyed(IDamageable* damageable) {
    RemoveInside(damageable);
}

// Reached both by leaving the volume and by destruction. Unsubscribing means an obstacle that left
// intact is not reported again when it is destroyed later; the count goes out even if no entry
// matched.
void PathData::RemoveInside(IDamageable* damageable) {
    damageable->DamageableDestroyedEvent.Remove(this, &PathData::OnObstacleDestroyed);
    auto it = std::find_if(_obstacles.begin(), _obstacles.end(),
                           [damageable](const DamageableRef& entry) { return entry.Is(damageable); });
    if (it != _obstacles.end()) _obstacles.erase(it);
    obstacleChangedEvent.Invoke(static_cast<int>(_obstacles.size()));
}

void PathData::OnBlockingBuildingDestroyed(IDamageable* damageable) {
    auto it = std::find_if(obstacles.begin(), obstacles.end(),
                           [damageable](const DamageableRef& entry) { return entry.Is(damageable); });
    // Once the last one is erased, and no station is running, the pointer moves on without waiting
    // for the navigation rebuild.
    if (it != obstacles.end()) obstacles.erase(it);
    // The cut is held by Ref because it may be destroyed during the delay; if the building has no
    // NavMeshObstacle, the disabling step is skipped.
    StartCoroutine(RebuildNavigation(engine::Ref<engine::NavMeshObstacle>(
        damageable->SceneObject().GetComponent<engine::NavMeshObstacle>())));
}

engine::Routine PathData::RebuildNavigation(engine::Ref<engine::NavMeshObstacle> cut) {
    co_await engine::WaitForSeconds(kNavRebuildDelay);
    // The fallen building's cut comes out; the tiles under it are rebuilt over the next frames.
    if (engine::NavMeshObstacle* obstacle = cut.Get()) obstacle->SetEnabled(false);
    if (engine::NavMeshWorld* nav = navMeshSurface; nav && nav->IsBuilt()) {
        co_await engine::WaitUntil([nav] { return nav->IsUpToDate(); });
    }
}

engine::Routine PathData::StationRoutine(engine::Ref<Station> station) {
    workingOnStationEvent.Invoke(true);
    // The station may call back after this routine ended, so it gets shared ownership of the flag; the
    // wait reads it through a plain pointer (g++ 12 destroys co_await temporaries twice, which a
    // shared_ptr capture does not survive). `completed` lives in this routine's frame until it ends.
    auto completed = std::make_shared<bool>(false);
    const bool* done = completed.get();
    if (Station* s = station.Get()) s->GetStationAction([completed] { *completed = true; });
    co_await engine::WaitUntil([done] { return *done; });
    if (Station* s = station.Get()) s->Complete();
    // Cleared before the event, because this routine is still running and would keep CanProgress
    // false for a listener that asks during it.
    _stationRoutine = {};
    workingOnStationEvent.Invoke(false);
}

// Stops the pointer where it is: PathProgress keeps its value and onComplete is not called.
void PathData::OnGameFinished(int) {
    if (_movementRoutine) StopCoroutine(_movementRoutine);
}
