#pragma once
// The hub between the hand-aimed gun and the touch display: the pointer's press and release become
// ShootingStart/ShootingEnd, and the gun reports its clip, reloads and hits back through the rest. The
// callbacks are static and outlive every scene; listeners add themselves when they first run and remove
// themselves when destroyed.
#include "engine/core/Core.h"

class HelicopterWeaponManager : public engine::Component {
  public:
    /// A shot has been delivered to a damageable.
    static inline engine::Event<> HitCompleteEvent;
    /// The player pressed the screen.
    static inline engine::Event<> ShootingStartEvent;
    /// The player released the screen.
    static inline engine::Event<> ShootingEndEvent;
    /// A full reload started, lasting that many seconds.
    static inline engine::Event<float> ReloadingEvent;
    /// (shots left, clip size): the clip content changed.
    static inline engine::Event<int, int> ClipChangedEvent;
    /// (started, seconds): a quick reload started, or (false) was cancelled.
    static inline engine::Event<bool, float> QuikReloadingEvent;

  protected:
    void Update() override;
};
