#pragma once
// The menu of the weapon-unlock levels: weapon slots only, any slot that is not at its maximum (also
// those the upgrade menu only offers when forced), every card in the weapon look, all cards at once.
#include "game/_UI/SkillSelectMenu/SkillMenu.h"

class WeaponSkillMenu : public SkillMenu {
  public:
    /// The learned weapons the check looks at once two are learned, and how many weapons offers come from.
    static constexpr int kCheckWeapons = 2;
    static constexpr int kMaxWeapons = 100;

    bool HaveSkillToLearn() const override;

  protected:
    void LoadOffers() override;
    void RollCards() override;
    bool OffersSkip() const override;
};
