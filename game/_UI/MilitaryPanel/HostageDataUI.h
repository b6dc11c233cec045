#pragma once
// One card of the military-base roster: a kind's level, its lock overlay with the unlock chapter, and
// the dot that says an upgrade is affordable. A tap opens the kind's detail panel, or says where the
// kind is rescued while it is locked.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class HostageData;

/// "HostageCard_<name>", the card of one kind.
std::string HostageCardName(const HostageData& kind);

class HostageDataUI : public engine::Component {
  public:
    engine::Event<HostageData&> ClickedEvent;
    engine::Ref<engine::GameObject> indicator;
    engine::Ref<engine::GameObject> lockedContent;
    engine::Ref<engine::ui::Text> txtLockedValue;
    engine::Ref<engine::ui::Text> txtLevel;
    /// The kind's name and icon, set when the kind is loaded.
    engine::Ref<engine::ui::Text> txtName;
    engine::Ref<engine::ui::Image> icon;
    std::string lockedFormat = "Chatper <color=red><size=45>{0}</size></color>";
    std::string levelFormat = "LEVEL {0}";
    std::string lockedToast = "Rescue at <color=red>Chapter {0}</color>";

    bool IsUnlocked() const;
    /// Also names the card's object HostageCardName(kind), for whoever presses it by name.
    void LoadHostage(HostageData& hostageData);
    HostageData* hostageData() const { return _hostageData; }
    void UpdateUI();
    void Clicked();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    HostageData* _hostageData = nullptr;
    bool _listening = false;
};
