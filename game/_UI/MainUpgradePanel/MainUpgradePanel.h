#pragma once
// The armory's upgrade screen: a button per weapon beside one detail area that shows the pressed
// weapon's stat lines and sells its next level.
#include <vector>

#include "engine/core/Core.h"
#include "game/_UI/PanelPopUpManager/GameUIPanel.h"

class MainSkillBaseDataUI;
class SkillBaseData;
class UpgradeMenuButton;

class MainUpgradePanel : public Fernwick::GameUIPanel {
  public:
    /// The weapons offered (process lifetime); the first is shown first.
    std::vector<SkillBaseData*> skillBaseDatas;
    engine::Ref<MainSkillBaseDataUI> mainSkillBaseDataUI;
    engine::Ref<engine::GameObject> upgradeMenuButtonsParent;
    engine::Prefab upgradeMenuButton;

    const std::vector<engine::Ref<UpgradeMenuButton>>& LoadedButtons() const { return _loadedButton; }

  protected:
    void Start() override;
    void OnDestroy() override;
    void OnShow() override {}
    void OnHide() override {}

  private:
    void OnPressed(SkillBaseData& skill);

    std::vector<engine::Ref<UpgradeMenuButton>> _loadedButton;
};
