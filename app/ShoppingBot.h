#pragma once
// The bot's hand on the between-run screens: on the home scene, before Play, it buys what a sensible
// player buys with what the profile holds — the next talent node while the stars cover it, then the
// equipped weapon's next level while the coins cover it — by pressing the pages' own controls (bar
// button, node, the pop-up's Buy; the weapon card's upgrade), and goes back to the home page.
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace hordeway {

class GameData;

/// One thing bought between runs, as the report lists it.
struct Purchase {
    /// "talent" or "weapon".
    std::string kind;
    /// The talent's upgradeName or the weapon's skillName.
    std::string name;
    /// The talent's or weapon's level after the purchase (talents: the chain's TalentTreeLevel).
    int level = 0;
    double cost = 0.0;
    /// Bought by following a tutorial's hand.
    bool tutorial = false;
};

class ShoppingBot {
  public:
    /// Frames a press and a page change may take before the bot gives up on this visit's shopping.
    static constexpr int kFramesToGiveUp = 60 * 6;
    /// Frames a page is given to settle before the bot decides a control is out of view.
    static constexpr int kFramesToSettle = 60;

    explicit ShoppingBot(GameData& data) : _data(data) {}

    /// Starts a new visit to the home scene (nothing bought yet, the home page showing).
    void BeginVisit();
    /// One step of this visit's shopping; true when it pressed something. Done() once nothing more is
    /// affordable and the home page shows again.
    bool Step(engine::Scene& scene);
    bool Done() const { return _done; }
    /// What was bought since the last TakePurchases.
    std::vector<Purchase> TakePurchases();

  private:
    enum class Goal { Talent, Weapon, Home };

    Goal NextGoal() const;
    bool Press(engine::Scene& scene, const std::string& name);
    bool ShowPage(engine::Scene& scene, const std::string& barButton);
    bool StepTalent(engine::Scene& scene);
    bool StepWeapon(engine::Scene& scene);
    void CheckLastPurchase();

    GameData& _data;
    bool _done = false;
    int _framesWaiting = 0;
    int _framesNodeHidden = 0;
    std::vector<Purchase> _purchases;
    // A press of a buy control whose outcome is looked at on the next step.
    struct Pending {
        std::string kind;
        int levelBefore = -1;
        double costBefore = 0.0;
    } _pending;
};

}  // namespace hordeway
