#pragma once
// One learned skill on the pause panel: its icon, name and "Level {0}" with the levels the run gave it
// (the in-run level above its reset level: the starting weapon reads "Level 1").
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class SkillData;
struct RunScreensSettings;

class PausePanelSkillDataUI : public engine::Component {
  public:
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Text> txtSkillName;
    engine::Ref<engine::ui::Text> txtSkillLevel;
    /// {0}: the in-run level above the reset level.
    std::string levelFormat = "Level {0}";
    /// Maps the skill's icon name to a sprite and tint; the name itself is the sprite when unset.
    const RunScreensSettings* settings = nullptr;

    /// Shows `skillData` (a process-lifetime asset) as it is now.
    void LoadSkillData(const SkillData& skillData);
    const SkillData* skillData() const { return _skillData; }

  private:
    const SkillData* _skillData = nullptr;
};
