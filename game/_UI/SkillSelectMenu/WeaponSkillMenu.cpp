#include "game/_UI/SkillSelectMenu/WeaponSkillMenu.h"

#include <algorithm>

#include "game/Skills/SkillDataHolder.h"

bool WeaponSkillMenu::HaveSkillToLearn() const {
    if (!skillDataHolder) return false;
    const auto weapons = skillDataHolder->GetAvailableSkills(Level(), SkillType::Weapon, kCheckWeapons);
    return std::any_of(weapons.begin(), weapons.end(), [](const SkillData* s) { return !s->IsMax(); });
}

void WeaponSkillMenu::LoadOffers() {
    _skillUpgradePacks.clear();
    if (!skillDataHolder) return;
    ForEachOfferableSlot(skillDataHolder->GetAvailableSkills(Level(), SkillType::Weapon, kMaxWeapons),
                         [&](const SkillPack& pack) { _skillUpgradePacks.push_back(pack); });
}

void WeaponSkillMenu::RollCards() {
    for (SkillDataUI* card : Deal({}, _skillUpgradePacks, SkillType::Weapon)) {
        card->PlayState(SkillDataUI::kShotState);
    }
}

bool WeaponSkillMenu::OffersSkip() const {
    return std::none_of(skillDataUis.begin(), skillDataUis.end(),
                        [](const engine::Ref<SkillDataUI>& card) { return card && card->HasOffer(); });
}
