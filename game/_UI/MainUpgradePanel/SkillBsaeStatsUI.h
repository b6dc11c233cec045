#pragma once
// One stat line of the main upgrade panel's detail area: the stat's name and its value at a base level.
#include "engine/core/Core.h"
#include "engine/ui/Text.h"

struct MetaScreensSetup;
struct SkillUpgradePack;

class SkillBsaeStatsUI : public engine::Component {
  public:
    engine::Ref<engine::ui::Text> txtHeader;
    engine::Ref<engine::ui::Text> txtValue;
    const MetaScreensSetup* setup = nullptr;

    /// Shows `line` (process lifetime) at `level`.
    void LoadUI(const SkillUpgradePack& line, int level);
    void UpdateUI(int level);

  private:
    const SkillUpgradePack* _skillUpgradePack = nullptr;
};
