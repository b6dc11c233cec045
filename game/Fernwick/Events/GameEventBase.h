#pragma once
// Run events: authored assets that announce the start and the end of a run. Systems register
// callbacks when they first run; the scene's events manager publishes each event through the static
// accessor of its class and clears all of them when the scene ends. Event assets live for the whole
// process (see GameEventAssets); managers and accessors only point at them.
#include <cstdint>

namespace Fernwick {

class GameEventBase {
  public:
    GameEventBase() = default;
    virtual ~GameEventBase() = default;
    GameEventBase(const GameEventBase&) = delete;
    GameEventBase& operator=(const GameEventBase&) = delete;

    /// Position when the manager initialises its events (ascending). Never set: every event has 0, so
    /// the manager's declaration order decides.
    virtual int32_t InitOrder() const { return _initOrder; }
    /// The event may be raised only once until cleared.
    virtual bool runOnce() const = 0;
    virtual bool hasListener() const = 0;
    /// Forgets that the event was raised (subclasses also drop their callbacks).
    virtual void Clear();
    /// Called by the events manager after it collected and sorted its events.
    virtual void OnAwake() {}

    /// Forgets that the event was raised, keeping the callbacks.
    void ResetActivation();

    /// Raised since it was last cleared.
    bool isActive = false;

  protected:
    /// Marks the event raised; false when a run-once event was raised already.
    bool CanRaise();

  private:
    int32_t _initOrder = 0;
};

}  // namespace Fernwick
