/*
 * Keeps one weapon tile in step with its skill and the currency. Loading a skill fills the fixed
 * parts and subscribes to its level and unlock events, which redraw the lock, level and dot; a
 * currency change touches only the dot. `resource` must be set before Start runs, since the
 * currency is subscribed there alone.
 */
#include "game/_UI/SkillUpgradePanel/BaseSkillDataUI.h"

#include "engine/core/TextFormat.h"
#include "game/Meta/Screens/MetaScreensSetup.h"
#include "game/Qorv/QResource/QResource.h"
#include "game/Skills/SkillBaseData.h"
#include "game/_UI/SkillUpgradePanel/ArmoryText.h"

std::string BaseSkillDataUI::TileName(const SkillBaseData& skill) {
    return "SkillTile_" + skill.prefsKey;
}

void BaseSkillDataUI::Start() {
    if (resource && !_resourceSubscribed) {
        resource->ValueChangedEvent.Add(this, &BaseSkillDataUI::OnResourceChanged);
        _resourceSubscribed = true;
    }
}

void BaseSkillDataUI::LoadSkillData(SkillBaseData& skill) {
    // Drops the previous skill's handlers while the pointers still name it, so a reloaded tile
    // does not answer to the old skill.
    Unsubscribe();
    _skillBaseData = &skill;
    _skillData = skill.skillData;
    gameObject().SetName(TileName(skill));
    if (engine::ui::Text* t = txtHeader.Get()) t->text = skill.SkillName();
    skill.LevelChangeEvent.Add(this, &BaseSkillDataUI::OnLevelChanged);
    if (_skillData) _skillData->UnlockedEvent.Add(this, &BaseSkillDataUI::OnUnlocked);
    const ImageLook look = setup ? setup->Icon(skill.SkillIcon()) : ImageLook{skill.SkillIcon()};
    if (engine::ui::Image* image = icon.Get()) look.ApplyTo(*image);
    if (engine::ui::Image* image = lockIcon.Get()) look.ApplyTo(*image);
    Refresh();
}

bool BaseSkillDataUI::CanUpgrade() const {
    // A balance equal to the cost is enough. The null checks come first, so a tile without skill
    // or currency gives false.
    return _skillBaseData && resource && resource->Value() >= _skillBaseData->NextUpgradeCost() &&
           _skillBaseData->IsUnlocked();
}

void BaseSkillDataUI::Refresh() {
    if (!_skillBaseData) return;
    if (engine::GameObject* locked = lockedContent.Get()) locked->SetActive(!_skillBaseData->IsUnlocked());
    const std::string& format = setup ? setup->texts.tileLevel : MetaScreensTexts{}.tileLevel;
    // Levels count from zero but are shown from one: level 0 reads as 1.
    if (engine::ui::Text* t = txtLevel.Get()) t->text = engine::Format(format, _skillBaseData->Level() + 1);
    UpdateIndicator();
}

void BaseSkillDataUI::UpdateIndicator() {
    if (!_skillBaseData) return;
    if (engine::GameObject* dot = indicator.Get()) dot->SetActive(CanUpgrade());
}

void BaseSkillDataUI::OnClick() {
    if (!_skillBaseData) return;
    // A locked tile answers with a toast and raises no ClickedEvent, so listeners receive only
    // unlocked skills.
    if (!_skillBaseData->IsUnlocked()) {
        ShowToast(setup ? setup->texts.unlockAtUpgrades : MetaScreensTexts{}.unlockAtUpgrades);
        return;
    }
    ClickedEvent.Invoke(*_skillBaseData);
}

void BaseSkillDataUI::Unsubscribe() {
    if (_skillBaseData) _skillBaseData->LevelChangeEvent.Remove(this, &BaseSkillDataUI::OnLevelChanged);
    if (_skillData) _skillData->UnlockedEvent.Remove(this, &BaseSkillDataUI::OnUnlocked);
}

void BaseSkillDataUI::OnDestroy() {
    // Has to run before the pointers are cleared, as Unsubscribe reaches the events through them.
    Unsubscribe();
    if (_resourceSubscribed && resource)
        resource->ValueChangedEvent.Remove(this, &BaseSkillDataUI::OnResourceChanged);
    _resourceSubscribed = false;
    _skillBaseData = nullptr;
    _skillData = nullptr;
}
