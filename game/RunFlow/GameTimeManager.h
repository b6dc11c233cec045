#pragma once
// Freezes and restores game time for the pause panel, the skill selection menus and the mini tutorial
// panel, and holds the chosen game speed. Freezing sets the engine's time scale to 0: game-second waits,
// path movement and regeneration stop; real-time waits, condition waits and input keep going.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameTimeManager : public engine::Component {
  public:
    /// Frame-rate target asked for when the manager first runs.
    static constexpr int kTargetFrameRate = 120;
    /// Speed steps of IncreaseTime and the range it stays in; DecreaseTime returns to normal speed.
    static constexpr float kNormalSpeed = 1.0f;
    static constexpr float kMaxSpeed = 2.0f;
    static constexpr float kSpeedStep = 0.5f;

    /// The cached manager; when none is cached the scene is searched (inactive objects included) and the
    /// result cached. nullptr when the scene holds none.
    static GameTimeManager* Instance();
    /// The chosen game speed, kept across scenes (1 when the program starts).
    static float CurrentTimeScale() { return _currentTimeScale; }

    bool IsFreezed() const { return _isFreezed; }

    /// Time scale 0. Does not nest: one UnFreezeTime undoes any number of freezes.
    void FreezeTime();
    /// Time scale back to the chosen speed.
    void UnFreezeTime();
    /// Chooses speed `time`; applied at once unless frozen (then at the next unfreeze).
    void SetTime(float time);
    /// Half a step faster, up to double speed; applied unless frozen.
    void IncreaseTime();
    /// Back to normal speed at once, whatever the speed was; applied unless frozen.
    void DecreaseTime();

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void ApplyUnlessFrozen();

    inline static engine::Ref<GameTimeManager> _instance;
    inline static float _currentTimeScale = kNormalSpeed;
    bool _isFreezed = false;
};
