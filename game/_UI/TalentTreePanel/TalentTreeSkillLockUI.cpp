/*
 * Ties one weapon's lock marker to one chain node. Load sets the icons, parents the marker to the
 * node and subscribes to its purchase event, whose handler sets the weapon's unlocked flag.
 * Loading alone never unlocks the weapon, even on a node that is already bought.
 */
#include "game/_UI/TalentTreePanel/TalentTreeSkillLockUI.h"

#include "game/Skills/SkillData.h"
#include "game/_UI/TalentTreePanel/TalentTreeUpgradeUI.h"

void TalentTreeSkillLockUI::Load(SkillData& skillData, TalentTreeUpgradeUI& upgradeUI) {
    _skillData = &skillData;
    const ImageLook look = iconLook ? iconLook(skillData.icon) : ImageLook{skillData.icon};
    if (engine::ui::Image* image = activeIcon.Get()) look.ApplyTo(*image);
    // Only the sprite is copied, so the inactive icon keeps its own tint.
    if (engine::ui::Image* image = inactiveIcon.Get()) image->sprite = look.sprite;
    transform().SetParent(&upgradeUI.transform(), false);
    transform().SetLocalPosition(engine::Vec3(0.0f));
    transform().SetLocalRotation(engine::IdentityQuat());
    transform().SetAsFirstSibling();
    // Must come before _upgradeUI is overwritten; otherwise a marker loaded a second time would
    // still react to its former node.
    if (TalentTreeUpgradeUI* previous = _upgradeUI.Get())
        previous->UpgradeCompleteEvent.Remove(this, &TalentTreeSkillLockUI::OnUpgradeComplete);
    _upgradeUI = upgradeUI;
    upgradeUI.UpgradeCompleteEvent.Add(this, &TalentTreeSkillLockUI::OnUpgradeComplete);
    UpdateUI();
}

void TalentTreeSkillLockUI::OnUpgradeComplete() {
    // Written once: a weapon unlocked some other way keeps its flag untouched.
    if (_skillData && !_skillData->IsUnlocked()) _skillData->SetIsUnlocked(true);
    UpdateUI();
}

void TalentTreeSkillLockUI::UpdateUI() {
    const TalentTreeUpgradeUI* node = _upgradeUI.Get();
    // Without a node the lock stays visible.
    if (engine::GameObject* locked = lockContent.Get()) locked->SetActive(!node || !node->IsComplete());
}

void TalentTreeSkillLockUI::OnDestroy() {
    if (TalentTreeUpgradeUI* node = _upgradeUI.Get())
        node->UpgradeCompleteEvent.Remove(this, &TalentTreeSkillLockUI::OnUpgradeComplete);
}
