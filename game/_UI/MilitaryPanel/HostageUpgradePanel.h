#pragma once
// The detail panel of one hostage kind: its name, icon and level, the rescues gathered towards the next
// level as a bar and "{0}/{1}", and the upgrade button that spends them.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/_UI/MiniBar/ImageLook.h"

class HostageData;

class HostageUpgradePanel : public engine::Component {
  public:
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::ui::Slider> progressSlider;
    engine::Ref<engine::ui::Image> upgradeButton;
    ImageLook activeUpgradeSprite;
    ImageLook inactiveUpgradeSprite;
    engine::Ref<engine::ui::Text> txtHostageName;
    engine::Ref<engine::ui::Text> txtLevel;
    engine::Ref<engine::ui::Text> txtUpgradeCost;
    engine::Ref<engine::ui::Image> hostageIcon;
    std::string levelFormat = "LEVEL {0}";
    std::string costFormat = "{0}/{1}";
    std::string moreToast = "Rescue <color=red>{0}</color> more time";

    void LoadHostage(HostageData& hostageData);
    bool CanUpgrade() const;
    void UpdateUI();
    void UpgradeHostage();
    void CloseMenu();
    HostageData* hostageData() const { return _hostageData; }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void Forget();

    HostageData* _hostageData = nullptr;
};
