#pragma once
// A weapon's lock on a chain node: it rides on the node, shows the weapon's icon, and unlocks the weapon
// when the node is bought.
#include <functional>
#include <string>

#include "engine/core/Core.h"
#include "engine/ui/Image.h"
#include "game/_UI/MiniBar/ImageLook.h"

class SkillData;
class TalentTreeUpgradeUI;

class TalentTreeSkillLockUI : public engine::Component {
  public:
    engine::Ref<engine::ui::Image> activeIcon;
    engine::Ref<engine::ui::Image> inactiveIcon;
    engine::Ref<engine::GameObject> lockContent;
    std::function<ImageLook(const std::string&)> iconLook;

    /// Moves this marker onto `upgradeUI` (its first child) and follows its purchase.
    void Load(SkillData& skillData, TalentTreeUpgradeUI& upgradeUI);

    SkillData* skillData() const { return _skillData; }

  protected:
    void OnDestroy() override;

  private:
    void OnUpgradeComplete();
    void UpdateUI();

    SkillData* _skillData = nullptr;
    engine::Ref<TalentTreeUpgradeUI> _upgradeUI;
};
