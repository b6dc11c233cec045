#pragma once
// The bot's hands on the military-base page, between runs: while an unlocked kind can be upgraded it
// opens the page (the bar's BASE button), the roster, that kind's card, and presses upgrade until the
// rescues run short; then it closes what it opened and goes back to the home page. It presses only
// what is touchable, like a finger.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

class HostageData;
class HostageDataHolder;

class MilitaryBaseBot {
  public:
    /// A visit that cannot get through (a page that never arrives) gives up after this many steps.
    static constexpr int kMaxStepsPerVisit = 900;

    explicit MilitaryBaseBot(const HostageDataHolder* kinds) : _kinds(kinds) {}

    /// Presses at most one control, or waits for one to come into reach; true while it is busy (the
    /// caller then leaves the home page alone), false once there is nothing to spend and it is home.
    bool Step(engine::Scene& scene);

    const std::string& LastPressed() const { return _lastPressed; }

  private:
    HostageData* Affordable() const;
    bool Press(engine::Scene& scene, const std::string& name);

    const HostageDataHolder* _kinds;
    engine::ObjectId _visit{};
    int _steps = 0;
    bool _awayFromHome = false;
    bool _gaveUp = false;
    std::string _lastPressed;
};
