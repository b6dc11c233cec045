#pragma once
// One reward line of the end-of-run panel: the reward's icon beside "x{amount}", drawn with widgets.
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Qorv/QReward/QRewardUI.h"

struct RunScreensSettings;

class RewardLineUI : public QRewardUI {
  public:
    engine::Ref<engine::ui::Text> txtLabel;
    engine::Ref<engine::ui::Image> iconImage;
    /// Maps the reward's icon name to a sprite and tint; the name itself is the sprite when unset.
    const RunScreensSettings* settings = nullptr;

    void LoadRewardUI(QReward* reward, float value) override;
};
