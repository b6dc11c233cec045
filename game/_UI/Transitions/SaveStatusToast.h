#pragma once
// Tells the player, through the scene's toast panel, when progress stops reaching the disk and when it
// reaches it again. The store keeps every change in memory and retries by itself; this only makes sure
// that a player on a full disk learns it before quitting. Lives on the toast panel, so every scene that
// has one says it.
#include <string>

#include "engine/core/Component.h"

class SaveStatusToast : public engine::Component {
  public:
    enum class State { Saving, Failing, DiskFull };

    std::string diskFullToast = "Cannot save: the disk is <color=red>full</color>";
    std::string failedToast = "Cannot save your <color=red>progress</color>";
    std::string resumedToast = "Progress saved again";
    /// While saving fails the message comes back this often (real seconds).
    float remindSeconds = 20.0f;

    /// What the installed store says now (Saving when there is none).
    static State Current();
    /// The toast for `state`.
    const std::string& Message(State state) const;

  protected:
    void Update() override;

  private:
    void Show(State state);

    State _shown = State::Saving;
    float _sinceShown = 0.0f;
};
