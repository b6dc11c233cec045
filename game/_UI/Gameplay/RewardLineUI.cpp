/*
 * Lets the base class load the reward first, because the widgets are then filled from its
 * txtReward and icon; without settings an empty icon name becomes "white".
 */
#include "game/_UI/Gameplay/RewardLineUI.h"

#include "game/_UI/Gameplay/RunScreensSettings.h"

void RewardLineUI::LoadRewardUI(QReward* reward, float value) {
    QRewardUI::LoadRewardUI(reward, value);
    if (engine::ui::Text* text = txtLabel.Get()) text->text = txtReward;
    if (engine::ui::Image* image = iconImage.Get()) {
        const IconLook look = settings ? settings->Icon(icon) : IconLook{icon.empty() ? "white" : icon};
        image->sprite = look.sprite;
        image->color = look.color;
    }
}
