#pragma once
// The menu of almost every level-up: weapons (up to three in the run, the equipped one included) and
// other upgrades, with the slots that must appear at the current in-run level dealt first.
#include "game/_UI/SkillSelectMenu/SkillMenu.h"

class UpgradeSkillMenu : public SkillMenu {
  public:
    /// How many weapons a run may hold, and how many upgrade skills the menu looks at.
    static constexpr int kMaxWeapons = 3;
    static constexpr int kMaxUpgrades = 100;

    bool HaveSkillToLearn() const override;
    /// Offers that must be shown at this opening's level (empty once a pick or skip completed).
    const std::vector<SkillPack>& ForceUpgradeList() const { return _ForceUpgradelist; }

  protected:
    void LoadOffers() override;
    void RollCards() override;
    void ClearOffers() override;
    bool OffersSkip() const override { return true; }

  private:
    engine::Routine Reveal(std::vector<SkillDataUI*> cards);

    std::vector<SkillPack> _ForceUpgradelist;
    engine::RoutineHandle _revealRoutine;
};
