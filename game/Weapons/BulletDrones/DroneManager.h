#pragma once
// The bullet drones: attached to the vehicle, the manager keeps as many drones as the skill's count,
// adding the missing ones when it grows (never removing any) and re-spacing the whole ring each time.
// A damage change reaches every drone's next shot. Drones stop firing when the run finishes.
#include <cstdint>
#include <vector>

#include "engine/core/Core.h"
#include "game/Skills/DataHolders/DroneDataHolder.h"
#include "game/Weapons/BulletDrones/BulletDrone.h"
#include "game/Weapons/BulletDrones/DroneTargetHolder.h"

class DroneManager : public engine::Component {
  public:
    // Authored, in this order.
    engine::Ref<DroneTargetHolder> droneTargetHolder;
    /// One drone: its root carries a BulletDrone.
    engine::Prefab bulletDronePrefab;
    engine::Ref<DroneDataHolder> droneDataHolder;
    /// Parent of the drones; the ring's centre.
    engine::Ref<engine::GameObject> droneHolder;
    /// Ring radius.
    float flyOffset = 2.0f;

    void OnDataChanged();
    void OnGameFinished(int code);
    /// Adds `count` drones with one new pack of the current damage, then re-spaces the ring.
    void SpawnDrones(int32_t count);
    /// Gives every drone one new pack of the current damage.
    void UpdateDroneStats();
    /// Where drone `index` of `count` stands in the holder's space.
    engine::Vec3 RingPosition(size_t index, size_t count) const;

    /// The drones, in creation order.
    const std::vector<engine::Ref<BulletDrone>>& BulletDrones() const { return _bulletDrones; }
    int32_t DroneCount() const { return _droneCount; }
    float Damage() const { return _damage; }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    std::vector<engine::Ref<BulletDrone>> _bulletDrones;
    int32_t _droneCount = 0;
    float _damage = 0.0f;
    bool _finished = false;
    bool _listensToFinish = false;
};
