#pragma once
// The blades: attached to the vehicle, the manager puts out a ring of blades 3 units around it, keeps
// them out for the duration, pulls them in and waits the cooldown, over and over. A ring's count and
// damage are fixed when it goes out; the two waits are taken once, from the permanent base level. The
// cycle ends (the ring pulled in) when the run finishes.
#include <cstdint>
#include <vector>

#include "engine/core/Core.h"
#include "game/Skills/DataHolders/BladeDataHolder.h"
#include "game/Weapons/Blades/Blade.h"

class BladeManager : public engine::Component {
  public:
    static constexpr float kRingRadius = 3.0f;
    static constexpr float kHolderHeight = 0.5f;

    // Authored, in this order.
    engine::Ref<BladeDataHolder> bladeDataHolder;
    /// One blade: its root carries a Blade.
    engine::Prefab bladePrefab;
    /// Parent of the blades, the ring's centre; its own motion (the turning) is authored with it.
    engine::Ref<engine::GameObject> bladeHolder;

    void OnDataChanged();
    void OnGameFinished(int code);
    /// Puts out a ring of the current count with one new pack of the current damage.
    void LoadBlades();
    /// Slides every blade of the ring back to the centre and removes it there.
    void UnloadBlades();

    /// Blades of the current ring, in creation order.
    const std::vector<engine::Ref<Blade>>& LoadedBlades() const { return _loadedBlades; }
    float Duration() const { return _duration; }
    float CoolDown() const { return _coolDown; }
    int32_t BladeCount() const { return _bladeCount; }
    float Damage() const { return _damage; }
    bool IsCycling() const { return IsRunning(_cycle); }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine BladeCycle();

    std::vector<engine::Ref<Blade>> _loadedBlades;
    engine::RoutineHandle _cycle;
    float _duration = 0.0f;
    float _coolDown = 0.0f;
    int32_t _bladeCount = 0;
    float _damage = 0.0f;
    bool _listensToFinish = false;
};

/// Turns its object about its up axis at a steady rate: the blade ring's authored sweep.
class BladeSpinner : public engine::Component {
  public:
    float degreesPerSecond = 0.0f;

  protected:
    void Update() override;
};
