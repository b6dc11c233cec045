#pragma once
// The menu of the weapon-unlock levels: only weapons the car does not carry yet, while it carries fewer
// than the run's limit, every card in the weapon look, all cards at once. With no new weapon left it has
// nothing to learn and is not opened.
#include <vector>

#include "game/_UI/SkillSelectMenu/SkillMenu.h"
#include "game/_UI/SkillSelectMenu/UpgradeSkillMenu.h"

class WeaponSkillMenu : public SkillMenu {
  public:
    /// How many weapons a run may hold (the equipped one included): the upgrade menu's limit.
    static constexpr int kMaxWeapons = UpgradeSkillMenu::kMaxWeapons;

    bool HaveSkillToLearn() const override;

  protected:
    void LoadOffers() override;
    void RollCards() override;
    bool OffersSkip() const override;

  private:
    /// The eligible weapons the car does not carry, in random order (empty once it carries kMaxWeapons).
    std::vector<SkillData*> NewWeapons() const;
};
