/*
 * Pays out the chapter at the current progress and then moves progress on by one; without a usable
 * chapter it does neither.
 */
#include "game/Debug/WorldSkip.h"

#include "game/Fernwick/GameResources/Cash.h"
#include "game/Qorv/QResource/QResourceManager.h"

void WorldSkip::SkipCurrentWorld() {
    // The value serves as a zero-based chapter index: with ten chapters 0 to 9 can be skipped, and
    // 10 is logged as an error.
    const int progress = Fernwick::Cash::Value();
    if (progress < 0 || progress >= static_cast<int>(chaptersData.size()) ||
        !chaptersData[static_cast<size_t>(progress)]) {
        engine::Log::Error("WorldSkip: no chapter {} to skip ({} listed)", progress, chaptersData.size());
        return;
    }
    const int waves = chaptersData[static_cast<size_t>(progress)]->WaveCount();
    QResourceManager* currencies = QResourceManager::Instance();
    if (chapterRewardCalculator && currencies && currencies->coinQResource && currencies->starQResource) {
        auto& coins = *currencies->coinQResource;
        auto& stars = *currencies->starQResource;
        // The chapter's wave count fills both wave arguments, giving the reward for a complete
        // run.
        coins.SetValue(coins.Value() + chapterRewardCalculator->CalculateCoinReward(progress, waves, waves));
        stars.SetValue(stars.Value() + chapterRewardCalculator->CalculateStarsReward(progress, waves, waves));
    } else {
        engine::Log::Warn("WorldSkip: no reward calculator or currency manager; the chapter pays nothing");
    }
    // Progress rises even when nothing could be paid.
    Fernwick::Cash::SetValue(progress + 1);
}
