#pragma once
// One weapon's button on the main upgrade panel: its icon and name; pressing it shows that weapon in
// the detail area.
#include <string>

#include "engine/core/Core.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

struct MetaScreensSetup;
class SkillBaseData;

class UpgradeMenuButton : public engine::Component {
  public:
    engine::Event<SkillBaseData&> pressedEvent;
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Text> txtHeader;
    const MetaScreensSetup* setup = nullptr;

    /// Shows `skill` (process lifetime).
    void LoadButton(SkillBaseData& skill);
    /// Bound to the button.
    void OnClick();
    SkillBaseData* Skill() const { return _skillBaseData; }

    /// Object name of a weapon's button, for the bot and tests.
    static std::string ButtonName(const SkillBaseData& skill);

  private:
    SkillBaseData* _skillBaseData = nullptr;
};
