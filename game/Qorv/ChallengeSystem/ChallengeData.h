#pragma once
// A counted goal with a ladder of steps. The player's amount ("<prefKey>Amount") and current step
// ("<prefKey>Level") are saved; reaching the current step's target makes it claimable, and a claim pays
// the step, subtracts its target (the excess carries over to the next step) and moves to the next step.
// Nothing in the game raises an amount: a specialisation would, and would pay the rewards.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/Qorv/ChallengeSystem/ChallengeRewardPack.h"

namespace Qorv::ChallengeSystem {

class ChallengeData {
  public:
    static constexpr const char* kLevelSuffix = "Level";
    static constexpr const char* kAmountSuffix = "Amount";

    virtual ~ChallengeData() = default;

    engine::Event<ChallengeData*> ChallengeCompleteEvent;
    engine::Event<int> ChallengeAmountEvent;
    std::string prefKey;
    /// Authored name, for logs and object names.
    std::string challengeName;
    std::vector<ChallengeRewardPack> steps;

    int Level() const;
    void Level(int value);
    virtual int CurrentAmount() const;
    /// Stores the amount and raises ChallengeAmountEvent.
    virtual void CurrentAmount(int value);

    /// The current step, and its description and target; past the last step, the last one.
    ChallengeRewardPack& Reward();
    const std::string& Info();
    int MaxAmount();
    float Progress();
    bool CanClaim();
    virtual bool IsMaxed() const { return IsCompleted(); }
    bool IsCompleted() const;

    /// Marks the current step active and the ones below it claimed.
    void UpdateActiveStep();
    /// Pays the current step and moves on, keeping what the amount had beyond the target. The callers
    /// check CanClaim() and IsMaxed() first.
    void Claim();
    void ResetChallenge();
};

}  // namespace Qorv::ChallengeSystem
