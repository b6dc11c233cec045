/*
 * Deals a menu made only of weapons the car does not carry. NewWeapons filters the registry's
 * list, and both the check for anything to learn and the loading of offers go through that filter,
 * so they follow the same rule. All dealt cards start their reveal in the same call.
 */
#include "game/_UI/SkillSelectMenu/WeaponSkillMenu.h"

#include <algorithm>

#include "game/Skills/SkillDataHolder.h"

std::vector<SkillData*> WeaponSkillMenu::NewWeapons() const {
    if (!skillDataHolder) return {};
    const std::vector<SkillData*>& carried = skillDataHolder->LearnedSkills(SkillType::Weapon);
    // Once the car carries the limit, only the carried weapons come back.
    std::vector<SkillData*> weapons =
        skillDataHolder->GetAvailableSkills(Level(), SkillType::Weapon, kMaxWeapons);
    std::erase_if(weapons, [&carried](const SkillData* s) {
        return s->IsMax() || std::find(carried.begin(), carried.end(), s) != carried.end();
    });
    return weapons;
}

bool WeaponSkillMenu::HaveSkillToLearn() const {
    std::vector<SkillPack> offers;
    ForEachOfferableSlot(NewWeapons(), [&](const SkillPack& pack) { offers.push_back(pack); });
    return !offers.empty();
}

void WeaponSkillMenu::LoadOffers() {
    _skillUpgradePacks.clear();
    ForEachOfferableSlot(NewWeapons(), [&](const SkillPack& pack) { _skillUpgradePacks.push_back(pack); });
}

void WeaponSkillMenu::RollCards() {
    for (SkillDataUI* card : Deal({}, _skillUpgradePacks, SkillType::Weapon)) {
        card->PlayState(SkillDataUI::kShotState);
    }
}

// Skipping is offered only when no card holds an offer, so the answer is meaningful only after the
// cards have been dealt.
bool WeaponSkillMenu::OffersSkip() const {
    return std::none_of(skillDataUis.begin(), skillDataUis.end(),
                        [](const engine::Ref<SkillDataUI>& card) { return card && card->HasOffer(); });
}
