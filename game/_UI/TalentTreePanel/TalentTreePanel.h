#pragma once
// The talent-tree page: a summary of every talent's current value over a long chain of nodes climbing
// upwards. Each node is one purchase of one talent, bought in chain order with stars; "TalentTreeLevel"
// counts the nodes bought and so names the next one. Some nodes also unlock a weapon.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/RectTransform.h"
#include "game/Meta/Screens/MetaScreensSetup.h"
#include "game/_UI/PanelPopUpManager/GameUIPanelSingletone.h"

class BuyMenuUI;
class QMiniBarButton;
class TalentTreeUpgradeData;
class TalentTreeUpgradeUI;

class TalentTreePanel : public Fernwick::GameUIPanelSingletone<TalentTreePanel> {
  public:
    static constexpr const char* kTalentTreeLevelKey = "TalentTreeLevel";
    static constexpr const char* kDesignEventFormat = "TalentTree:Level_{0}";
    /// The scroll that brings node n into view: the content's vertical position is n × this.
    static constexpr float kNodeScroll = -200.0f;

    engine::Ref<BuyMenuUI> buyMenuUI;
    engine::Prefab talentDataUI;
    engine::Ref<engine::GameObject> talentDataUIParnet;
    engine::Ref<engine::ui::RectTransform> contentRect;
    std::vector<TalentTreeUpgradeData*> allUpgrades;
    std::vector<TalentTreeUpgradeData*> updateTalents;
    std::vector<TalentTreeUpgradeData*> updateTalentsLoop;
    engine::Prefab selectedUpgrade;
    engine::Ref<engine::GameObject> upgradeParent;
    engine::Prefab skillLockUI;
    std::vector<SkillUnlockData> skillUnlockData;
    /// This page's bar button; when unset, the bar's button named miniBarButtonName.
    engine::Ref<QMiniBarButton> miniBarButton;
    std::string miniBarButtonName;

    /// Nodes bought so far, which is also the index of the next one (read from the store every time).
    static int TalentTreeLevel();
    /// The node at TalentTreeLevel, or nullptr past the chain's end.
    TalentTreeUpgradeUI* GetCurrentUpgrade() const;
    bool IsMenuActive() const { return _isMenuActive; }
    /// In chain order.
    const std::vector<engine::Ref<TalentTreeUpgradeUI>>& LoadedUpgrades() const { return _loadedUpgrades; }
    /// The object name of chain node `index`, for the bot and the tutorial.
    static std::string NodeName(int index);

  protected:
    void Start() override;
    void OnDestroy() override;
    void OnShow() override {}
    void OnHide() override {}

  private:
    void OnClicked(TalentTreeUpgradeUI& node);
    void OnUpgradeComplete();
    void OnButtonChanged(QMiniBarButton& button);
    TalentTreeUpgradeUI* NodeAt(int index) const;

    std::vector<engine::Ref<TalentTreeUpgradeUI>> _loadedUpgrades;
    std::map<std::string, int> _updateLocalLevel;
    bool _isMenuActive = false;
    bool _subscribed = false;
};
