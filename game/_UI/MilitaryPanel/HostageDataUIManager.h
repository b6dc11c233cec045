#pragma once
// The military-base roster: one card per hostage kind under hostageParent, the detail panel the cards
// open, and the dot on the page's entry button while any kind can be upgraded.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class HostageData;
class HostageDataHolder;
class HostageDataUI;
class HostageUpgradePanel;

class HostageDataUIManager : public engine::Component {
  public:
    engine::Ref<engine::GameObject> content;
    engine::Ref<HostageUpgradePanel> hostageUpgradePanel;
    const HostageDataHolder* hostageDataHolder = nullptr;
    engine::Ref<engine::GameObject> hostageParent;
    /// A HostageDataUI at its root.
    engine::Prefab hostageDataUI;
    engine::Ref<engine::GameObject> indicator;

    void UpdateIndicator();
    void OpenPanel();
    void ClosePanel();
    /// The cards made, in kind order.
    const std::vector<engine::Ref<HostageDataUI>>& cards() const { return _cards; }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void OnLevelChanged() { UpdateIndicator(); }
    void OnClicked(HostageData& hostageData);

    std::vector<engine::Ref<HostageDataUI>> _cards;
    bool _listening = false;
};
