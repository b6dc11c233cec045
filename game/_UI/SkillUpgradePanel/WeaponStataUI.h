#pragma once
// One stat row of the weapon preview: the stat at the weapon's level and, when the next level raises
// it, the difference in green on a highlighted row.
#include <string>

#include "engine/core/Core.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

struct MetaScreensSetup;
struct SkillUpgradePack;
class SkillBaseData;

class WeaponStataUI : public engine::Component {
  public:
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Text> txtStatsName;
    engine::Ref<engine::ui::Text> txtValue;
    engine::Ref<engine::GameObject> upgradeBackground;
    const MetaScreensSetup* setup = nullptr;

    /// Shows `line` of `skill` (both process lifetime).
    void Load(const SkillBaseData& skill, const SkillUpgradePack& line);
    void UpdateUI(int level);

    /// The row's value text for `line` at `level`, as UpdateUI writes it (the difference to the next
    /// base level when that level is a step of the line).
    static std::string ValueText(const SkillUpgradePack& line, int level, int baseLevel,
                                 const std::string& valueFormat, const std::string& differenceFormat);

  private:
    const SkillUpgradePack* _skillDataUpgradesPack = nullptr;
    const SkillBaseData* _skillBaseData = nullptr;
};
