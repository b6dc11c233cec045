#pragma once
// The detail area of the main upgrade panel: the shown weapon's name, base level and stat lines, the
// price of its next level against the coins, and the upgrade.
#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

struct MetaScreensSetup;
class QResource;
class SkillBaseData;
class SkillBsaeStatsUI;

class MainSkillBaseDataUI : public engine::Component {
  public:
    engine::Ref<engine::ui::Image> mainIcon;
    engine::Ref<engine::ui::Image> resourceIcon;
    engine::Ref<engine::ui::Text> txtLevel;
    engine::Ref<engine::ui::Text> txtHeader;
    engine::Ref<engine::ui::Text> txtUpgradeCost;
    engine::Ref<engine::GameObject> statsHolder;
    engine::Prefab skillBsaeStatsUI;
    /// The coins levels are paid in (process lifetime).
    QResource* coins = nullptr;
    const MetaScreensSetup* setup = nullptr;

    /// Shows `skill` (process lifetime) in place of the one shown before.
    void ShowPanel(SkillBaseData& skill);
    /// Bound to the upgrade button.
    void UpgradeSkill();
    bool CanUpgrade() const;
    SkillBaseData* Skill() const { return _skillBaseData; }
    const std::vector<engine::Ref<SkillBsaeStatsUI>>& LoadedStats() const { return _loadedStats; }

  protected:
    void OnDestroy() override;

  private:
    void UpdateUI();
    void OnSkillLevelChanged(int32_t level);
    void OnCoinsChanged(float) { UpdateUI(); }
    void ClearSkill();

    std::vector<engine::Ref<SkillBsaeStatsUI>> _loadedStats;
    SkillBaseData* _skillBaseData = nullptr;
    QResource* _upgradeQResource = nullptr;
    bool _isLoaded = false;
};
