/*
 * Both rewards go through one formula: with max 100, 20 per world, world 2 and round 3 of 5 it
 * gives 0.6 x 140 = 84.
 */
#include "game/ChapterData/ChapterRewardCalculator.h"

namespace {
float Reward(float max, float perWorld, int worldIndex, int currentRound, int maxRounds) {
    // Casting before dividing keeps the fraction; maxRounds must not be 0.
    const float progress = static_cast<float>(currentRound) / static_cast<float>(maxRounds);
    const float base = max + perWorld * static_cast<float>(worldIndex);
    return progress * base;
}
}  // namespace

float ChapterRewardCalculator::CalculateCoinReward(int worldIndex, int currentRound, int maxRounds) const {
    return Reward(maxCoinReward, coinPerWorld, worldIndex, currentRound, maxRounds);
}

float ChapterRewardCalculator::CalculateStarsReward(int worldIndex, int currentRound, int maxRounds) const {
    return Reward(maxScrewsReward, screwsPerWorld, worldIndex, currentRound, maxRounds);
}
