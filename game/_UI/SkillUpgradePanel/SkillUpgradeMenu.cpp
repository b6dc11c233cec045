/*
 * Fills the collection screen: Start instantiates one tile per non-null weapon, moves it into its
 * group and then rebuilds the layouts. A click on a tile reaches OnClick, which hands the weapon
 * to the preview. _loadUI keeps the tiles so that OnDestroy can take the click handler off those
 * still alive.
 */
#include "game/_UI/SkillUpgradePanel/SkillUpgradeMenu.h"

#include "engine/ui/LayoutRebuilder.h"
#include "game/Skills/BaseSkillDataHolder.h"
#include "game/_UI/SkillUpgradePanel/BaseSkillDataUI.h"
#include "game/_UI/SkillUpgradePanel/BaseSkillPreviewPanel.h"

void SkillUpgradeMenu::Start() {
    Show();
    if (!skillDataHolder || !skillUI) return;
    for (SkillBaseData* skill : skillDataHolder->skillsBaseData) {
        if (!skill) continue;
        engine::GameObject& object = engine::Instantiate(skillUI, &transform());
        auto* tile = object.GetComponent<BaseSkillDataUI>();
        if (!tile) continue;
        _loadUI.emplace_back(*tile);
        tile->ClickedEvent.Add(this, &SkillUpgradeMenu::OnClick);
        tile->LoadSkillData(*skill);
        // The groups are sorted once: a weapon unlocked while the screen is open keeps its place until
        // the screen is built again.
        engine::GameObject* group = skill->IsUnlocked() ? unlockedSkills.Get() : lockedSkills.Get();
        // With no group set, the tile stays under this menu's own transform.
        if (group) object.transform().SetParent(&group->transform(), false);
    }
    // This follows the loop because a layout measured earlier would miss the tiles not yet moved
    // into place.
    for (const auto& ref : layerFitters) {
        if (engine::ui::RectTransform* rect = ref.Get())
            engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    }
}

void SkillUpgradeMenu::OnDestroy() {
    for (const auto& ref : _loadUI) {
        if (BaseSkillDataUI* tile = ref.Get()) tile->ClickedEvent.Remove(this, &SkillUpgradeMenu::OnClick);
    }
    GameUIPanel::OnDestroy();
}

void SkillUpgradeMenu::OnClick(SkillBaseData& skill) {
    if (BaseSkillPreviewPanel* preview = baseSkillPreviewPanel.Get()) preview->PreviewWeaponData(skill);
}
