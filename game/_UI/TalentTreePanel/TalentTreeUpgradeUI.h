#pragma once
// One node of the talent chain: one purchase of one talent. It shows the chain level ("LV n"), the value
// the talent reaches with this purchase and its price, and whether it is locked, buyable or bought. Only
// the next node of the chain takes clicks.
#include <functional>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Core.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/_UI/MiniBar/ImageLook.h"

class QResource;
class TalentTreeUpgradeData;

class TalentTreeUpgradeUI : public engine::Component {
  public:
    static constexpr const char* kBuyCompleteClip = "BuyComplete";

    engine::Event<TalentTreeUpgradeUI&> ClickedEvent;
    /// Raised after the node's purchase (the skill-lock markers listen).
    engine::Event<> UpgradeCompleteEvent;

    /// The currency whose icon the node shows (a process-lifetime asset).
    const QResource* upgradeResource = nullptr;
    ImageLook resourceLook;
    engine::Ref<engine::GameObject> lockContent;
    engine::Ref<engine::GameObject> completeContent;
    engine::Ref<engine::Animation> anim;
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Image> resourceIcon;
    engine::Ref<engine::ui::Image> filler;
    engine::Ref<engine::ui::Text> txtUpgradeCost;
    engine::Ref<engine::ui::Text> txtLevel;
    engine::Ref<engine::ui::Text> txtValue;
    engine::Ref<engine::ui::RectTransform> fitter;
    engine::Ref<engine::ui::Canvas> canvas;
    std::string levelFormat = "LV {0}";
    std::string valueFormat = "{0}{1}";
    std::string costFormat = "{0}";
    /// Talent icon name to sprite and tint; the name itself is the sprite when unset.
    std::function<ImageLook(const std::string&)> iconLook;

    /// Shows `data` (process lifetime) as the `localLevel`-th purchase of its talent, at chain index
    /// `talentLevel`.
    void LoadUpgradeData(TalentTreeUpgradeData& data, int localLevel, int talentLevel);
    /// Whether the node is the next to buy and whether it is bought; the fill is set once, the first time.
    void CanUpgrade(bool canUpgrade, bool isComplete);
    void UpdateUI();
    /// Bound to the node's control: only the buyable node raises ClickedEvent.
    void OnClicked();
    /// The purchase itself: the talent's level + 1, the "BuyComplete" clip, UpgradeCompleteEvent.
    void Upgrade();

    TalentTreeUpgradeData* Data() const { return _data; }
    int Level() const { return _level; }
    int UpgradeCost() const;
    bool IsComplete() const { return _isComplete; }
    bool CanBeBought() const { return _canUpgrade; }

  protected:
    void Start() override;

  private:
    TalentTreeUpgradeData* _data = nullptr;
    int _level = 0;
    bool _canUpgrade = false;
    bool _isComplete = false;
    bool _isLoaded = false;
};
