#pragma once
// One line of the talent tree's summary header: a talent's icon, name and current value, kept up to date
// while the talent's level changes.
#include <functional>
#include <string>

#include "engine/core/Core.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/_UI/MiniBar/ImageLook.h"

class TalentTreeUpgradeData;

class TalentDataUI : public engine::Component {
  public:
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Text> txtName;
    engine::Ref<engine::ui::Text> txtValue;
    std::string valueFormat = "{0}{1}";
    std::function<ImageLook(const std::string&)> iconLook;

    /// Shows `data` (process lifetime) and follows its level until this line is destroyed.
    void LoadTalentData(TalentTreeUpgradeData& data);

  protected:
    void OnDestroy() override;

  private:
    void OnLevelChanged(int32_t level);

    TalentTreeUpgradeData* _talentTreeUpgradeData = nullptr;
};
