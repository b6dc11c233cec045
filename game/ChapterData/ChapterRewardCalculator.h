#pragma once
// Coins and stars for reaching `currentRound` of `maxRounds` waves of a chapter, when the player's
// chapter progress is `worldIndex`: (currentRound / maxRounds) x (max + perWorld x worldIndex), in
// float, fraction kept.
class ChapterRewardCalculator {
  public:
    float maxCoinReward = 0.0f;
    float coinPerWorld = 0.0f;
    /// Stars ("screws" in the asset).
    float maxScrewsReward = 0.0f;
    float screwsPerWorld = 0.0f;

    float CalculateCoinReward(int worldIndex, int currentRound, int maxRounds) const;
    float CalculateStarsReward(int worldIndex, int currentRound, int maxRounds) const;
};
