/*
 * Deals the mixed menu of weapons and other upgrades. LoadOffers sorts the offerable slots into a
 * forced and an ordinary pool, and RollCards hands both to Deal and reveals the dealt cards one
 * after another. LoadOffers has to run first, because RollCards only reads the pools.
 */
#include "game/_UI/SkillSelectMenu/UpgradeSkillMenu.h"

#include <algorithm>

#include "game/Skills/SkillDataHolder.h"

namespace {
bool AnyNotMax(const std::vector<SkillData*>& skills) {
    return std::any_of(skills.begin(), skills.end(), [](const SkillData* s) { return !s->IsMax(); });
}
}  // namespace

bool UpgradeSkillMenu::HaveSkillToLearn() const {
    if (!skillDataHolder) return false;
    const int level = Level();
    return AnyNotMax(skillDataHolder->GetAvailableSkills(level, SkillType::Weapon, kMaxWeapons)) ||
           AnyNotMax(skillDataHolder->GetAvailableSkills(level, SkillType::Upgrades, kMaxUpgrades));
}

void UpgradeSkillMenu::LoadOffers() {
    _ForceUpgradelist.clear();
    _skillUpgradePacks.clear();
    if (!skillDataHolder) return;
    const int level = Level();
    std::vector<SkillData*> skills =
        skillDataHolder->GetAvailableSkills(level, SkillType::Weapon, kMaxWeapons);
    const auto upgrades = skillDataHolder->GetAvailableSkills(level, SkillType::Upgrades, kMaxUpgrades);
    skills.insert(skills.end(), upgrades.begin(), upgrades.end());
    ForEachOfferableSlot(skills, [&](const SkillPack& pack) {
        // Tested first, so a slot marked ignoreUpgrade is still offered when the level demands it
        // and is dropped otherwise.
        if (pack.skillUpgrade->HaveToShow(level)) {
            _ForceUpgradelist.push_back(pack);
        } else if (!pack.skillUpgrade->ignoreUpgrade) {
            _skillUpgradePacks.push_back(pack);
        }
    });
}

void UpgradeSkillMenu::RollCards() {
    // A new roll can come while cards are still appearing; the old routine would go on showing its
    // cards alongside the new ones.
    StopCoroutine(_revealRoutine);
    std::vector<SkillDataUI*> dealt = Deal(_ForceUpgradelist, _skillUpgradePacks, std::nullopt);
    _revealRoutine = StartCoroutine(Reveal(std::move(dealt)));
}

engine::Routine UpgradeSkillMenu::Reveal(std::vector<SkillDataUI*> cards) {
    // Cards are the menu's own children and live as long as it does; a routine of the menu never
    // outlives them.
    for (SkillDataUI* card : cards) {
        card->PlayState(SkillDataUI::kShotState);
        co_await engine::WaitForSecondsRealtime(timings.revealStepSeconds);
    }
}

void UpgradeSkillMenu::ClearOffers() {
    SkillMenu::ClearOffers();
    _ForceUpgradelist.clear();
}
