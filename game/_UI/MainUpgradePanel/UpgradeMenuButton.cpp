/*
 * Binds a weapon to the button's name, icon and text, and sends that weapon through pressedEvent
 * on a click; a click before LoadButton does nothing.
 */
#include "game/_UI/MainUpgradePanel/UpgradeMenuButton.h"

#include "game/Meta/Screens/MetaScreensSetup.h"
#include "game/Skills/SkillBaseData.h"

// A prefsKey of "abc" gives "UpgradeMenu_abc".
std::string UpgradeMenuButton::ButtonName(const SkillBaseData& skill) {
    return "UpgradeMenu_" + skill.prefsKey;
}

void UpgradeMenuButton::LoadButton(SkillBaseData& skill) {
    _skillBaseData = &skill;
    gameObject().SetName(ButtonName(skill));
    if (engine::ui::Image* image = icon.Get())
        (setup ? setup->Icon(skill.SkillIcon()) : ImageLook{skill.SkillIcon()}).ApplyTo(*image);
    if (engine::ui::Text* t = txtHeader.Get()) t->text = skill.SkillName();
}

void UpgradeMenuButton::OnClick() {
    if (_skillBaseData) pressedEvent.Invoke(*_skillBaseData);
}
