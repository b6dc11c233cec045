#pragma once
// The armory's collection: a tile per weapon, the unlocked ones in one group and the locked ones in
// the other; an unlocked tile opens the shared weapon preview.
#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/RectTransform.h"
#include "game/_UI/PanelPopUpManager/GameUIPanel.h"

class BaseSkillDataHolder;
class BaseSkillDataUI;
class BaseSkillPreviewPanel;
class SkillBaseData;

class SkillUpgradeMenu : public Fernwick::GameUIPanel {
  public:
    engine::Prefab skillUI;
    engine::Ref<engine::GameObject> unlockedSkills;
    engine::Ref<engine::GameObject> lockedSkills;
    engine::Ref<BaseSkillPreviewPanel> baseSkillPreviewPanel;
    /// The weapons listed (process lifetime).
    const BaseSkillDataHolder* skillDataHolder = nullptr;
    /// Rebuilt once every tile is in its group, innermost first.
    std::vector<engine::Ref<engine::ui::RectTransform>> layerFitters;

    const std::vector<engine::Ref<BaseSkillDataUI>>& LoadedTiles() const { return _loadUI; }

  protected:
    void Start() override;
    void OnDestroy() override;
    void OnShow() override {}
    void OnHide() override {}

  private:
    void OnClick(SkillBaseData& skill);

    std::vector<engine::Ref<BaseSkillDataUI>> _loadUI;
};
