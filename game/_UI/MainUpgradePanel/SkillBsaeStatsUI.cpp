/*
 * Keeps a pointer to the stat line it was given, so a level change needs just UpdateUI, which does
 * nothing before the first LoadUI.
 */
#include "game/_UI/MainUpgradePanel/SkillBsaeStatsUI.h"

#include "engine/core/TextFormat.h"
#include "game/Meta/Screens/MetaScreensSetup.h"
#include "game/Skills/SkillUpgradePack.h"

void SkillBsaeStatsUI::LoadUI(const SkillUpgradePack& line, int level) {
    _skillUpgradePack = &line;
    if (engine::ui::Text* t = txtHeader.Get()) t->text = line.upgradeName;
    UpdateUI(level);
}

void SkillBsaeStatsUI::UpdateUI(int level) {
    if (!_skillUpgradePack) return;
    // The conditional yields a temporary string, which the const reference keeps alive to the end
    // of the function.
    const std::string& format = setup ? setup->texts.statLine : MetaScreensTexts{}.statLine;
    if (engine::ui::Text* t = txtValue.Get())
        t->text = engine::Format(format, _skillUpgradePack->GetValue(level), _skillUpgradePack->valueType);
}
