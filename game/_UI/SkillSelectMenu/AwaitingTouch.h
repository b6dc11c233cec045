#pragma once
// A screen's "may take a press now" flag that also keeps count, process-wide, of the screens raising
// it: the headless bot asks the count every frame and searches the scene only when a screen is up,
// which during a run is rare.

class AwaitingTouch {
  public:
    AwaitingTouch() = default;
    AwaitingTouch(const AwaitingTouch&) = delete;
    AwaitingTouch& operator=(const AwaitingTouch&) = delete;
    // A screen torn down while up (the scene unloads behind it) must not leave the count raised.
    ~AwaitingTouch() { Set(false); }

    void Set(bool on) {
        if (on != _on) s_raised += on ? 1 : -1;
        _on = on;
    }
    explicit operator bool() const { return _on; }

    /// Screens whose flag is up, in any scene.
    static int Raised() { return s_raised; }

  private:
    bool _on = false;
    static inline int s_raised = 0;
};
