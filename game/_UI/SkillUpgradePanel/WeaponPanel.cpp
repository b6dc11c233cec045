#include "game/_UI/SkillUpgradePanel/WeaponPanel.h"

#include <string>

#include "engine/store/Prefs.h"
#include "game/Skills/BaseSkillDataHolder.h"
#include "game/_UI/SkillUpgradePanel/BaseSkillPreviewPanel.h"
#include "game/_UI/SkillUpgradePanel/WeaponDataUI.h"

void WeaponPanel::Start() {
    if (!weaponsHolder || !weaponDataUI) return;
    // The weapon equipped only by its authored default is saved as the player's choice once the armory
    // is seen, so a later content change of the default cannot swap the weapon a player rides with.
    for (SkillBaseData* skill : weaponsHolder->skillsBaseData) {
        if (skill && skill->IsEquipped() &&
            !engine::Prefs::Store().HasKey(skill->prefsKey + std::string(SkillBaseData::kIsEquippedSuffix)))
            skill->SetIsEquipped(true);
    }
    engine::GameObject* holder = weaponUIHolder.Get();
    for (SkillBaseData* skill : weaponsHolder->skillsBaseData) {
        if (!skill) continue;
        engine::GameObject& card =
            engine::Instantiate(weaponDataUI, holder ? &holder->transform() : &transform());
        card.SetName(WeaponDataUI::CardName(*skill));
        auto* ui = card.GetComponent<WeaponDataUI>();
        if (!ui) continue;
        ui->Load(*skill);
        ui->EquippedWeaponEvent.Add(this, &WeaponPanel::OnEquipped);
        ui->ClickedEvent.Add(this, &WeaponPanel::OnClicked);
        _loadedUIs.emplace_back(*ui);
    }
}

void WeaponPanel::OnDestroy() {
    for (const auto& ref : _loadedUIs) {
        if (WeaponDataUI* ui = ref.Get()) {
            ui->EquippedWeaponEvent.Remove(this, &WeaponPanel::OnEquipped);
            ui->ClickedEvent.Remove(this, &WeaponPanel::OnClicked);
        }
    }
    GameUIPanel::OnDestroy();
}

void WeaponPanel::OnEquipped(SkillBaseData& skill) {
    if (!weaponsHolder) return;
    // Every holder of the flag gives it up (a damaged save may have more than one), so exactly one
    // weapon is equipped afterwards.
    for (SkillBaseData* other : weaponsHolder->skillsBaseData) {
        if (other && other != &skill && other->IsEquipped()) other->SetIsEquipped(false);
    }
    skill.SetIsEquipped(true);
}

void WeaponPanel::OnClicked(SkillBaseData& skill) {
    if (BaseSkillPreviewPanel* preview = baseSkillPreviewPanel.Get()) preview->PreviewWeaponData(skill);
}
