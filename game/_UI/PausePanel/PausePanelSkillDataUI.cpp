/*
 * Fills one line of the pause panel from a skill, leaving out the icon, name or level when its
 * widget is not set.
 */
#include "game/_UI/PausePanel/PausePanelSkillDataUI.h"

#include "engine/core/TextFormat.h"
#include "game/Skills/SkillData.h"
#include "game/_UI/Gameplay/RunScreensSettings.h"

void PausePanelSkillDataUI::LoadSkillData(const SkillData& skillData) {
    // A pointer, not a copy: PausePanel compares it with each registry entry to keep one line per
    // skill.
    _skillData = &skillData;
    if (engine::ui::Image* image = icon.Get()) {
        const IconLook look = settings ? settings->Icon(skillData.icon)
                                       : IconLook{skillData.icon.empty() ? "white" : skillData.icon};
        image->sprite = look.sprite;
        image->color = look.color;
    }
    if (engine::ui::Text* name = txtSkillName.Get()) name->text = skillData.skillName;
    if (engine::ui::Text* level = txtSkillLevel.Get())
        level->text = engine::Format(levelFormat, skillData.level - skillData.defaultLevel);
}
