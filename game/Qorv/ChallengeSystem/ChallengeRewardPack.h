#pragma once
// One step of a challenge's ladder: a target, a description and the rewards it pays, with the step's
// current/claimed flags (rebuilt from the challenge's level, never saved). The rewards' payout is a hook
// that pays nothing as built.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/_UI/MiniBar/ImageLook.h"

namespace Qorv::ChallengeSystem {

/// An authored reward kind: its icon, and what granting `value` of it does (nothing, as built).
class ChallengeReward {
  public:
    virtual ~ChallengeReward() = default;
    ImageLook icon;

    virtual const ImageLook& Icon() const { return icon; }
    virtual void Claim(int value) { (void)value; }
};

struct ChallengeRewardData {
    ChallengeReward* challengeReward = nullptr;
    int amount = 0;

    const ImageLook& Icon() const { return challengeReward->Icon(); }
    void Claim() const { challengeReward->Claim(amount); }
};

class ChallengeRewardPack {
  public:
    engine::Event<bool> activeChangeEvent;
    engine::Event<bool> claimedChangeEvent;
    std::string challengeInfo;
    int maxAmount = 1;
    std::vector<ChallengeRewardData> rewards;

    bool IsActive() const { return _isActive; }
    void IsActive(bool value) {
        _isActive = value;
        activeChangeEvent.Invoke(value);
    }
    bool IsClaimed() const { return _isClaimed; }
    void IsClaimed(bool value) {
        _isClaimed = value;
        claimedChangeEvent.Invoke(value);
    }
    /// Every reward of the step, in order.
    void Claim() const {
        for (const ChallengeRewardData& reward : rewards) reward.Claim();
    }

  private:
    bool _isActive = false;
    bool _isClaimed = false;
};

}  // namespace Qorv::ChallengeSystem
