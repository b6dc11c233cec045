#pragma once
// The weapon preview shared by the armory's screens: a weapon's description, its stat rows at the
// current base level with what the next level adds, the price against the currency, and an upgrade.
#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

struct MetaScreensSetup;
class QResource;
class SkillBaseData;
class WeaponStataUI;

class BaseSkillPreviewPanel : public engine::Component {
  public:
    /// The currency levels are paid in (coins; process lifetime).
    QResource* resource = nullptr;
    engine::Ref<engine::GameObject> content;
    engine::Prefab statsUI;
    engine::Ref<engine::ui::Text> txtUpgradeCost;
    engine::Ref<engine::ui::Text> txtHeader;
    engine::Ref<engine::ui::Text> txtLevelNumber;
    engine::Ref<engine::ui::Text> txtWeaponInfo;
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Image> resourceIcon;
    engine::Ref<engine::GameObject> statsHolder;
    const MetaScreensSetup* setup = nullptr;

    void PreviewWeaponData(SkillBaseData& skill);
    /// Bound to the upgrade button.
    void UpgradeWeapon();
    /// Bound to the close button.
    void CloseButton() { CloseMenu(); }
    void CloseMenu();
    bool CanUpgrade() const;
    SkillBaseData* Skill() const { return _skillData; }

  protected:
    void OnDestroy() override;

  private:
    void OnValueChanged(int32_t level);
    void UpdateUI();

    std::vector<engine::Ref<WeaponStataUI>> _loadedStats;
    SkillBaseData* _skillData = nullptr;
};
