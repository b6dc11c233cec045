/*
 * Fills the reward line; a null reward still shows the amount, without an icon.
 */
#include "game/Qorv/QReward/QRewardUI.h"

#include "engine/core/TextFormat.h"

void QRewardUI::LoadRewardUI(QReward* reward, float value) {
    _reward = reward;
    txtReward = engine::Format("x{0}", value);
    icon = reward ? reward->RewardIcon() : std::string();
}
