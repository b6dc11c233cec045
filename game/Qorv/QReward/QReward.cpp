/*
 * Pays a reward into its currency through SetValue, so the currency's listeners hear of it;
 * `resource` must be set before either method is called.
 */
#include "game/Qorv/QReward/QReward.h"

#include <cassert>

const std::string& QResourceQReward::RewardIcon() const {
    assert(resource && "QResourceQReward without a resource: set `resource` when loading the reward");
    return resource->resourceSprite;
}

void QResourceQReward::ClaimReward(float value) {
    assert(resource && "QResourceQReward without a resource: set `resource` when loading the reward");
    resource->SetValue(resource->Value() + value);
}
