/*
 * Keeps a ring of drones around the runner in step with the skill's data. Start, and then each
 * upgrade event, leads to OnDataChanged, which copies damage and count from the data holder, has
 * SpawnDrones fill any shortfall and then passes the damage on to the drones. The list
 * _bulletDrones is the shared state: its size decides how many are missing and its order decides
 * each place on the ring. Once the run has finished, the drones are told to stop firing and no new
 * ones are spawned.
 */
#include "game/Weapons/BulletDrones/DroneManager.h"

#include "engine/core/Log.h"
#include "game/Damageable/Car/Runner.h"
#include "game/Fernwick/Events/GameFinishedEvent.h"

void DroneManager::Start() {
    if (Runner* runner = Runner::Instance()) {
        transform().SetParent(&runner->transform(), false);
        transform().SetLocalPosition(engine::Vec3(0.0f));
        transform().SetLocalRotation(engine::IdentityQuat());
    }
    if (DroneDataHolder* holder = droneDataHolder.Get()) {
        holder->UpgradeSkillValueEvent.Add(this, &DroneManager::OnDataChanged);
        // Pulls the current values once by hand, so the first drones need not wait for an upgrade.
        OnDataChanged();
    }
    if (Fernwick::GameFinishedEvent::EventObject()) {
        Fernwick::GameFinishedEvent::Register(engine::Action<int>::Bind(this, &DroneManager::OnGameFinished));
        _listensToFinish = true;
    } else {
        engine::Log::Warn(
            "DroneManager: no GameFinishedEvent in the scene; drones will not stop at the run's end");
    }
}

void DroneManager::OnDestroy() {
    if (DroneDataHolder* holder = droneDataHolder.Get()) {
        holder->UpgradeSkillValueEvent.Remove(this, &DroneManager::OnDataChanged);
    }
    // Unregisters only what Start registered, and only while the event object still exists; the
    // action is rebuilt from the same object and method.
    if (_listensToFinish && Fernwick::GameFinishedEvent::EventObject()) {
        Fernwick::GameFinishedEvent::UnRegister(
            engine::Action<int>::Bind(this, &DroneManager::OnGameFinished));
    }
}

void DroneManager::OnDataChanged() {
    const DroneDataHolder* holder = droneDataHolder.Get();
    if (!holder) return;
    _damage = holder->GetDamage();
    _droneCount = holder->GetCount();
    // Counts list entries, not living drones: entries are never erased, so a drone destroyed
    // elsewhere is not replaced. With 2 entries and a count of 5, 3 are spawned; with a count of
    // 1, nothing happens.
    const auto have = static_cast<int32_t>(_bulletDrones.size());
    if (_droneCount > have && !_finished) SpawnDrones(_droneCount - have);
    UpdateDroneStats();
}

void DroneManager::OnGameFinished(int) {
    _finished = true;
    for (const auto& entry : _bulletDrones) {
        if (BulletDrone* drone = entry.Get()) drone->StopFiring();
    }
}

// Divides the circle evenly, starting from forward: index 1 of 4 gives 360 / 4 * 1 = 90 degrees,
// flyOffset away from the centre. The count must not be zero, which SpawnDrones ensures by calling
// this only from inside its loop over the list.
engine::Vec3 DroneManager::RingPosition(size_t index, size_t count) const {
    const float degrees = 360.0f / static_cast<float>(count) * static_cast<float>(index);
    return (engine::AngleAxis(degrees, engine::kUp) * engine::kForward) * flyOffset;
}

void DroneManager::SpawnDrones(int32_t count) {
    engine::GameObject* holder = droneHolder.Get();
    DroneTargetHolder* targets = droneTargetHolder.Get();
    if (!holder || !targets || !bulletDronePrefab.build) return;
    DamagePack pack;
    pack.Damage = _damage;
    for (int32_t i = 0; i < count; ++i) {
        engine::GameObject& copy = engine::Instantiate(bulletDronePrefab, &holder->transform());
        BulletDrone* drone = copy.GetComponent<BulletDrone>();
        if (!drone) continue;
        drone->UpdateStats(pack);
        drone->Load(*targets);
        _bulletDrones.emplace_back(*drone);
    }
    // Runs after all additions, because the angles depend on the final size: growing from 2 drones
    // to 3 moves index 1 from 180 to 120 degrees.
    for (size_t i = 0; i < _bulletDrones.size(); ++i) {
        if (BulletDrone* drone = _bulletDrones[i].Get())
            drone->ChangeLocalPosition(RingPosition(i, _bulletDrones.size()));
    }
}

void DroneManager::UpdateDroneStats() {
    DamagePack pack;
    pack.Damage = _damage;
    for (const auto& entry : _bulletDrones) {
        if (BulletDrone* drone = entry.Get()) drone->UpdateStats(pack);
    }
}
