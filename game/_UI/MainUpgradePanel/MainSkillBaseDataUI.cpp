/*
 * Shows one skill at a time and sells its next level. ShowPanel drops the previous skill, listens
 * to the new one, builds a row for each upgrade pack and binds the coins once. After that, level
 * changes refresh the rows and the price, and coin changes refresh the price. UpgradeSkill pays
 * and raises the level on the shared assets, and OnDestroy takes both listeners off again.
 */
#include "game/_UI/MainUpgradePanel/MainSkillBaseDataUI.h"

#include "engine/core/TextFormat.h"
#include "game/Meta/Screens/MetaScreensSetup.h"
#include "game/Qorv/QResource/QResource.h"
#include "game/Skills/SkillBaseData.h"
#include "game/_UI/MainUpgradePanel/SkillBsaeStatsUI.h"
#include "game/_UI/SkillUpgradePanel/ArmoryText.h"

void MainSkillBaseDataUI::ShowPanel(SkillBaseData& skill) {
    // Comes before _skillBaseData is replaced, because the old pointer is needed to remove its
    // listener. Showing the same skill twice therefore does not leave two listeners on it.
    ClearSkill();
    const MetaScreensTexts texts = setup ? setup->texts : MetaScreensTexts{};
    _skillBaseData = &skill;
    if (engine::ui::Text* t = txtHeader.Get())
        t->text = engine::Format(texts.upgradesHeader, skill.SkillName());
    skill.LevelChangeEvent.Add(this, &MainSkillBaseDataUI::OnSkillLevelChanged);
    if (engine::ui::Image* image = mainIcon.Get())
        (setup ? setup->Icon(skill.SkillIcon()) : ImageLook{skill.SkillIcon()}).ApplyTo(*image);
    engine::GameObject* holder = statsHolder.Get();
    if (skillBsaeStatsUI) {
        for (const SkillUpgradePack& line : skill.upgradesPacks) {
            engine::GameObject& row =
                engine::Instantiate(skillBsaeStatsUI, holder ? &holder->transform() : &transform());
            if (auto* stat = row.GetComponent<SkillBsaeStatsUI>()) {
                stat->LoadUI(line, skill.Level());
                _loadedStats.emplace_back(*stat);
            }
        }
    }
    // The coin listener does not depend on the skill, so it is added once and kept until
    // OnDestroy. If coins is still null, a later ShowPanel tries again.
    if (!_isLoaded && coins) {
        _upgradeQResource = coins;
        _upgradeQResource->ValueChangedEvent.Add(this, &MainSkillBaseDataUI::OnCoinsChanged);
        if (engine::ui::Image* image = resourceIcon.Get())
            (setup ? setup->looks.coin : MetaScreensLooks{}.coin).ApplyTo(*image);
        _isLoaded = true;
    }
    UpdateUI();
}

// Having exactly the price is enough: 100 coins buy a level that costs 100.
bool MainSkillBaseDataUI::CanUpgrade() const {
    return _skillBaseData && _upgradeQResource &&
           _upgradeQResource->Value() >= _skillBaseData->NextUpgradeCost();
}

void MainSkillBaseDataUI::UpdateUI() {
    if (!_skillBaseData) return;
    const MetaScreensTexts texts = setup ? setup->texts : MetaScreensTexts{};
    if (engine::ui::Text* t = txtUpgradeCost.Get())
        ShowPrice(*t, texts.price, _upgradeQResource ? _upgradeQResource->Value() : 0.0f,
                  _skillBaseData->NextUpgradeCost(), setup);
    // Levels count from 0 but are shown from 1, so level 0 is passed to the format as 1.
    if (engine::ui::Text* t = txtLevel.Get())
        t->text = engine::Format(texts.tileLevel, _skillBaseData->Level() + 1);
}

void MainSkillBaseDataUI::OnSkillLevelChanged(int32_t level) {
    for (const auto& ref : _loadedStats) {
        if (SkillBsaeStatsUI* stat = ref.Get()) stat->UpdateUI(level);
    }
    UpdateUI();
}

void MainSkillBaseDataUI::UpgradeSkill() {
    if (!_skillBaseData || !_upgradeQResource) return;
    if (!CanUpgrade()) {
        ShowToast(setup ? setup->texts.notEnoughCoins : MetaScreensTexts{}.notEnoughCoins);
        return;
    }
    // The price is read and paid before the level is raised, because NextUpgradeCost is asked of
    // the skill as it stands. With 250 coins and a price of 100, 150 remain.
    _upgradeQResource->SetValue(_upgradeQResource->Value() - _skillBaseData->NextUpgradeCost());
    _skillBaseData->SetLevel(_skillBaseData->Level() + 1);
    UpdateUI();
}

void MainSkillBaseDataUI::ClearSkill() {
    if (_skillBaseData)
        _skillBaseData->LevelChangeEvent.Remove(this, &MainSkillBaseDataUI::OnSkillLevelChanged);
    for (const auto& ref : _loadedStats) {
        // The refs are checked because a row may already have been destroyed by other means.
        if (SkillBsaeStatsUI* stat = ref.Get()) engine::Destroy(stat->gameObject());
    }
    _loadedStats.clear();
    _skillBaseData = nullptr;
}

// The skill and the coins outlive this component, so a listener left on either would call into a
// destroyed object.
void MainSkillBaseDataUI::OnDestroy() {
    if (_skillBaseData)
        _skillBaseData->LevelChangeEvent.Remove(this, &MainSkillBaseDataUI::OnSkillLevelChanged);
    _skillBaseData = nullptr;
    if (_upgradeQResource)
        _upgradeQResource->ValueChangedEvent.Remove(this, &MainSkillBaseDataUI::OnCoinsChanged);
    _upgradeQResource = nullptr;
}
