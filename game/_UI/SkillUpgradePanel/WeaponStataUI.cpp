/*
 * Draws one stat row. Load stores the weapon and the stat line and sets the icon and name;
 * UpdateUI then writes the value and switches the highlight, and does nothing until Load has run.
 */
#include "game/_UI/SkillUpgradePanel/WeaponStataUI.h"

#include <cmath>

#include "engine/core/TextFormat.h"
#include "game/Meta/Screens/MetaScreensSetup.h"
#include "game/Skills/SkillBaseData.h"
#include "game/Skills/SkillUpgradePack.h"

void WeaponStataUI::Load(const SkillBaseData& skill, const SkillUpgradePack& line) {
    _skillBaseData = &skill;
    _skillDataUpgradesPack = &line;
    if (engine::ui::Image* image = icon.Get())
        (setup ? setup->Icon(line.icon) : ImageLook{line.icon}).ApplyTo(*image);
    if (engine::ui::Text* name = txtStatsName.Get()) name->text = line.upgradeName;
}

// The value is taken at `level`, but the difference is between baseLevel and baseLevel + 1. Values
// of 10 now and 12 next pass "+" and 2; 10 falling to 7 passes "-" and 3, because the sign is
// given apart from the absolute amount.
std::string WeaponStataUI::ValueText(const SkillUpgradePack& line, int level, int baseLevel,
                                     const std::string& valueFormat, const std::string& differenceFormat) {
    std::string text = engine::Format(valueFormat, line.GetValue(level), line.valueType);
    if (line.CanUpgrade(baseLevel + 1)) {
        const float d = line.GetValue(baseLevel + 1) - line.GetValue(baseLevel);
        text += engine::Format(differenceFormat, d < 0.0f ? "-" : "+", std::fabs(d), line.valueType);
    }
    return text;
}

void WeaponStataUI::UpdateUI(int level) {
    if (!_skillDataUpgradesPack || !_skillBaseData) return;
    const int baseLevel = _skillBaseData->Level();
    // The same test as in ValueText, so the highlight is on exactly when a difference is appended.
    const bool next = _skillDataUpgradesPack->CanUpgrade(baseLevel + 1);
    const MetaScreensTexts texts = setup ? setup->texts : MetaScreensTexts{};
    if (engine::ui::Text* value = txtValue.Get())
        value->text =
            ValueText(*_skillDataUpgradesPack, level, baseLevel, texts.statValue, texts.statDifference);
    if (engine::GameObject* background = upgradeBackground.Get()) background->SetActive(next);
}
