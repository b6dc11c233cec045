/*
 * Shows one skill's details and sells its next level. Opening builds a stat row per upgrade pack
 * and subscribes to the skill's level event, whose handler refreshes the rows, price and level
 * number. Closing removes both rows and subscription, and a null `_skillData` means no skill is
 * shown.
 */
#include "game/_UI/SkillUpgradePanel/BaseSkillPreviewPanel.h"

#include "engine/core/TextFormat.h"
#include "game/Meta/Screens/MetaScreensSetup.h"
#include "game/Qorv/QResource/QResource.h"
#include "game/Skills/SkillBaseData.h"
#include "game/_UI/SkillUpgradePanel/ArmoryText.h"
#include "game/_UI/SkillUpgradePanel/WeaponStataUI.h"

void BaseSkillPreviewPanel::PreviewWeaponData(SkillBaseData& skill) {
    // Switching skills first removes the old rows and handler. CloseMenu also hides the content,
    // so it has to come before the activation below.
    if (_skillData) CloseMenu();
    if (engine::GameObject* c = content.Get()) c->SetActive(true);
    if (engine::ui::Image* image = icon.Get())
        (setup ? setup->Icon(skill.SkillIcon()) : ImageLook{skill.SkillIcon()}).ApplyTo(*image);
    _skillData = &skill;
    skill.LevelChangeEvent.Add(this, &BaseSkillPreviewPanel::OnValueChanged);
    if (engine::ui::Text* t = txtHeader.Get()) t->text = skill.SkillName();
    if (engine::ui::Text* t = txtWeaponInfo.Get()) t->text = skill.skillInformation;
    engine::GameObject* holder = statsHolder.Get();
    if (statsUI) {
        for (const SkillUpgradePack& line : skill.upgradesPacks) {
            engine::GameObject& row =
                engine::Instantiate(statsUI, holder ? &holder->transform() : &transform());
            if (auto* stat = row.GetComponent<WeaponStataUI>()) {
                stat->Load(skill, line);
                _loadedStats.emplace_back(*stat);
            }
        }
    }
    UpdateUI();
    // Passes the current level to the new rows without waiting for a level change.
    OnValueChanged(skill.Level());
}

void BaseSkillPreviewPanel::OnValueChanged(int32_t level) {
    for (const auto& ref : _loadedStats) {
        if (WeaponStataUI* stat = ref.Get()) stat->UpdateUI(level);
    }
    UpdateUI();
}

bool BaseSkillPreviewPanel::CanUpgrade() const {
    return _skillData && resource && resource->Value() >= _skillData->NextUpgradeCost();
}

void BaseSkillPreviewPanel::UpdateUI() {
    if (!_skillData) return;
    const MetaScreensTexts texts = setup ? setup->texts : MetaScreensTexts{};
    if (engine::ui::Text* t = txtUpgradeCost.Get())
        ShowPrice(*t, texts.price, resource ? resource->Value() : 0.0f, _skillData->NextUpgradeCost(), setup);
    if (engine::ui::Text* t = txtLevelNumber.Get())
        t->text = engine::Format(texts.weaponLevel, _skillData->Level() + 1);
}

void BaseSkillPreviewPanel::UpgradeWeapon() {
    if (!_skillData || !resource) return;
    if (!CanUpgrade()) {
        const MetaScreensTexts texts = setup ? setup->texts : MetaScreensTexts{};
        ShowToast(engine::Format(texts.notEnough, resource->resourceName));
        return;
    }
    // The cost is read before the level moves, because it belongs to the step being bought. With
    // 120 held and a price of 100, 20 remains and level 3 becomes 4.
    const float price = _skillData->NextUpgradeCost();
    resource->SetValue(resource->Value() - price);
    _skillData->SetLevel(_skillData->Level() + 1);
}

void BaseSkillPreviewPanel::CloseMenu() {
    for (const auto& ref : _loadedStats) {
        // A row's object may already be gone, so each ref is checked before its object is
        // destroyed.
        if (WeaponStataUI* stat = ref.Get()) engine::Destroy(stat->gameObject());
    }
    _loadedStats.clear();
    if (_skillData) _skillData->LevelChangeEvent.Remove(this, &BaseSkillPreviewPanel::OnValueChanged);
    _skillData = nullptr;
    if (engine::GameObject* c = content.Get()) c->SetActive(false);
}

void BaseSkillPreviewPanel::OnDestroy() {
    // The skill outlives the panel, so a handler left behind would be called on a destroyed
    // component at the next level change.
    if (_skillData) _skillData->LevelChangeEvent.Remove(this, &BaseSkillPreviewPanel::OnValueChanged);
    _skillData = nullptr;
}
