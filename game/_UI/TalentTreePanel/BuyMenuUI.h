#pragma once
// The talent purchase pop-up: opened over the node being bought, it shows the talent, its value now and
// after the purchase, and the price in stars. Buy pays once and raises UpgradeCompleteEvent; too few
// stars gives a toast and keeps the pop-up open.
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Core.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/_UI/MiniBar/ImageLook.h"

class QResource;
class TalentTreeUpgradeData;
class TalentTreeUpgradeUI;

class BuyMenuUI : public engine::Component {
  public:
    static constexpr const char* kShowClip = "ShowMenu";
    static constexpr const char* kHideClip = "HideMenu";
    /// The layers a node is lifted to while it is being bought, and put back on.
    static constexpr const char* kLiftedLayer = "AlwaysOnTop";
    static constexpr int kLiftedOrder = 7;
    static constexpr const char* kRestLayer = "Panels";
    static constexpr int kRestOrder = 5;
    /// How far above the node the pop-up sits (canvas units).
    static constexpr float kAboveNode = 150.0f;

    engine::Event<> UpgradeCompleteEvent;

    engine::Ref<engine::GameObject> content;
    /// The currency the talents are paid in (stars; a process-lifetime asset).
    QResource* resource = nullptr;
    engine::Ref<engine::ui::Image> resourceIcon;
    engine::Ref<engine::ui::Text> txtHeader;
    engine::Ref<engine::ui::Text> txtOldValue;
    engine::Ref<engine::ui::Text> txtNewValue;
    engine::Ref<engine::ui::Text> txtUpgradeCost;
    engine::Ref<engine::GameObject> buyMenu;
    engine::Ref<engine::Animation> anim;
    /// What the tutorial points at.
    engine::Ref<engine::GameObject> upgradeContent;
    engine::Ref<engine::GameObject> upgradeButton;
    /// {0}: the currency's resourceName.
    std::string notEnoughFormat = "Not enough <color=red>{0}</color>";

    void LoadUpgrade(TalentTreeUpgradeUI& upgradeUI);
    /// Bound to the buy control.
    void BuyItem();
    /// Bound to the close control.
    void UnloadUpgrade();

    bool IsActive() const { return _isActive; }
    TalentTreeUpgradeUI* Node() const { return _upgradeUI.Get(); }

  protected:
    void LateUpdate() override;

  private:
    engine::Routine Close();
    void SetNodeLayer(const char* layer, int order, bool lifted);

    engine::Ref<TalentTreeUpgradeUI> _upgradeUI;
    TalentTreeUpgradeData* _upgradeData = nullptr;
    bool _isActive = false;
    engine::RoutineHandle _closing;
};
