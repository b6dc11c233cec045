#pragma once
// Rewards: authored assets that can be granted with an amount and shown as an icon with "x{0}".
#include <string>
#include <vector>

#include "game/Qorv/QResource/QResource.h"

class QReward {
  public:
    virtual ~QReward() = default;

    /// Name of the reward's icon image.
    virtual const std::string& RewardIcon() const { return rewardIcon; }
    virtual const std::string& RewardName() const { return rewardName; }
    /// Grants `value`; the base grants nothing.
    virtual void ClaimReward(float value) { (void)value; }

    /// Authored.
    std::string rewardIcon;
    std::string rewardName;
};

/// A reward paid into a currency.
class QResourceQReward : public QReward {
  public:
    /// The currency's icon (the reward's own authored icon is not used).
    const std::string& RewardIcon() const override;
    /// One store write and one change event, even for 0.
    void ClaimReward(float value) override;

    /// Authored: the currency it pays into (a data asset).
    QResource* resource = nullptr;
};

/// A list of rewards; no behaviour.
class QRewardHolder {
  public:
    std::vector<QReward*> Rewards;
};
