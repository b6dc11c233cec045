/*
 * Binds one card to a weapon and redraws it when the weapon's level, its equipped flag or the
 * coins change. Load drops the previous weapon's handlers, stores the new weapon, subscribes and
 * calls Refresh, which works out the changing parts from the current state. UpgradeWeapon pays and
 * raises the level itself, while equipping and clicking go out as events for the owner to act on.
 */
#include "game/_UI/SkillUpgradePanel/WeaponDataUI.h"

#include "engine/core/TextFormat.h"
#include "game/Qorv/QResource/QResource.h"
#include "game/Skills/SkillBaseData.h"
#include "game/_UI/SkillUpgradePanel/ArmoryText.h"
#include "game/_UI/Transitions/ToastPanel.h"

std::string WeaponDataUI::CardName(const SkillBaseData& skill) {
    return "WeaponCard_" + skill.prefsKey;
}
std::string WeaponDataUI::EquipButtonName(const SkillBaseData& skill) {
    return "Equip_" + skill.prefsKey;
}
std::string WeaponDataUI::UpgradeButtonName(const SkillBaseData& skill) {
    return "Upgrade_" + skill.prefsKey;
}

void WeaponDataUI::Load(SkillBaseData& skill) {
    // This must come before _skillBaseData is overwritten, since Unsubscribe works on the old
    // pointer; otherwise the card would go on reacting to the previous weapon.
    Unsubscribe();
    if (engine::ui::Image* image = icon.Get())
        (setup ? setup->Icon(skill.SkillIcon()) : ImageLook{skill.SkillIcon()}).ApplyTo(*image);
    _skillBaseData = &skill;
    // The cards share one template: their buttons take the weapon's name so each can be found.
    if (engine::ui::Image* b = equippedButtonBackground.Get())
        b->gameObject().SetName(EquipButtonName(skill));
    if (engine::ui::Image* b = upgradeButtonBackground.Get())
        b->gameObject().SetName(UpgradeButtonName(skill));
    skill.LevelChangeEvent.Add(this, &WeaponDataUI::OnLevelChanged);
    skill.EquippedChangedEvent.Add(this, &WeaponDataUI::OnEquippedChanged);
    // The coins stay the same when the weapon changes, so a second Load must not add this handler
    // again.
    if (coins && !_coinsSubscribed) {
        coins->ValueChangedEvent.Add(this, &WeaponDataUI::OnCoinsChanged);
        _coinsSubscribed = true;
    }
    if (engine::ui::Text* name = txtWeaponName.Get()) name->text = skill.SkillName();
    if (engine::ui::Text* unlock = txtUnlockLevel.Get())
        unlock->text = setup ? setup->texts.unlockAt : MetaScreensTexts{}.unlockAt;
    Refresh();
}

bool WeaponDataUI::CanUpgrade() const {
    // Holding exactly the price is enough: 500 coins buy a level that costs 500.
    return _skillBaseData && coins && coins->Value() >= _skillBaseData->NextUpgradeCost();
}

void WeaponDataUI::Refresh() {
    if (!_skillBaseData) return;
    const MetaScreensTexts texts = setup ? setup->texts : MetaScreensTexts{};
    const bool equipped = _skillBaseData->IsEquipped();
    if (engine::ui::Text* t = txtEquipped.Get()) t->text = equipped ? texts.equipped : texts.equip;
    if (engine::ui::Image* b = equippedButtonBackground.Get())
        (equipped ? inactiveEquipButton : activeEquipButton).ApplyTo(*b);
    if (engine::ui::Image* b = upgradeButtonBackground.Get())
        (CanUpgrade() ? activeUpgrade : inactiveUpgrade).ApplyTo(*b);
    if (engine::GameObject* locked = lockedContent.Get()) locked->SetActive(!_skillBaseData->IsUnlocked());
    // The stored level counts from zero, so level 0 is shown as 1.
    if (engine::ui::Text* t = txtLevel.Get())
        t->text = engine::Format(texts.weaponLevel, _skillBaseData->Level() + 1);
    if (engine::ui::Text* t = txtPrice.Get()) {
        const float price = _skillBaseData->NextUpgradeCost();
        ShowPrice(*t, texts.price, coins ? coins->Value() : 0.0f, price, setup);
    }
}

void WeaponDataUI::UpgradeWeapon() {
    if (!_skillBaseData || !coins) return;
    if (!CanUpgrade()) {
        ShowToast(setup ? setup->texts.notEnoughCoins : MetaScreensTexts{}.notEnoughCoins);
        return;
    }
    // Paying comes first, so the amount taken is the one CanUpgrade has just compared. With the
    // level raised first, NextUpgradeCost could already give the price of the level after it.
    coins->SetValue(coins->Value() - _skillBaseData->NextUpgradeCost());
    _skillBaseData->SetLevel(_skillBaseData->Level() + 1);
}

void WeaponDataUI::EquipWeapon() {
    if (!_skillBaseData) return;
    if (_skillBaseData->IsEquipped()) {
        ShowToast(setup ? setup->texts.weaponEquipped : MetaScreensTexts{}.weaponEquipped);
        return;
    }
    // The lock covers the card's buttons; a locked weapon is never taken into a run.
    if (!_skillBaseData->IsUnlocked()) return;
    // The card does not set the flag itself: the listener has to clear it on the other weapons
    // too, as WeaponPanel::OnEquipped does.
    EquippedWeaponEvent.Invoke(*_skillBaseData);
    Refresh();
}

void WeaponDataUI::OnClicked() {
    if (!_skillBaseData) return;
    if (!_skillBaseData->IsUnlocked()) {
        if (engine::Animation* a = anim.Get()) {
            // Rewound first, so that a touch during a running bounce starts it from the beginning.
            a->Rewind(kLockBounceClip);
            a->Play(kLockBounceClip);
        }
        return;
    }
    ClickedEvent.Invoke(*_skillBaseData);
}

void WeaponDataUI::Unsubscribe() {
    // Only the weapon's events are handled here; the coins handler stays on through a reload and
    // is removed in OnDestroy.
    if (_skillBaseData) {
        _skillBaseData->LevelChangeEvent.Remove(this, &WeaponDataUI::OnLevelChanged);
        _skillBaseData->EquippedChangedEvent.Remove(this, &WeaponDataUI::OnEquippedChanged);
    }
}

void WeaponDataUI::OnDestroy() {
    Unsubscribe();
    if (_coinsSubscribed && coins) coins->ValueChangedEvent.Remove(this, &WeaponDataUI::OnCoinsChanged);
    _coinsSubscribed = false;
    // With the pointer cleared, a late call to Refresh or to a button handler stops at its null
    // check.
    _skillBaseData = nullptr;
}
