/*
 * Holds a challenge's progress in the preferences store rather than in the object, so each read of
 * the level or amount goes back to the store. The level selects the current step, which supplies
 * the text, the target and the reward. Claim ties these together and tells listeners once the new
 * state is in place.
 */
#include "game/Qorv/ChallengeSystem/ChallengeData.h"

#include "engine/store/Prefs.h"
#include "game/Qorv/Extensions/QorvListExtension.h"

namespace Qorv::ChallengeSystem {

int ChallengeData::Level() const {
    return engine::Prefs::Store().GetInt(prefKey + kLevelSuffix, 0);
}

void ChallengeData::Level(int value) {
    engine::Prefs::Store().SetInt(prefKey + kLevelSuffix, value);
}

int ChallengeData::CurrentAmount() const {
    return engine::Prefs::Store().GetInt(prefKey + kAmountSuffix, 0);
}

void ChallengeData::CurrentAmount(int value) {
    engine::Prefs::Store().SetInt(prefKey + kAmountSuffix, value);
    ChallengeAmountEvent.Invoke(value);
}

ChallengeRewardPack& ChallengeData::Reward() {
    return QorvListExtension::CRead(steps, Level());
}

const std::string& ChallengeData::Info() {
    return Reward().challengeInfo;
}

int ChallengeData::MaxAmount() {
    return Reward().maxAmount;
}

float ChallengeData::Progress() {
    // Converted before dividing to keep the fraction: 3 of 10 gives 0.3. An unclaimed excess goes
    // above one, as 12 of 10 gives 1.2.
    return static_cast<float>(CurrentAmount()) / static_cast<float>(MaxAmount());
}

bool ChallengeData::CanClaim() {
    return CurrentAmount() >= MaxAmount();
}

bool ChallengeData::IsCompleted() const {
    return Level() >= static_cast<int>(steps.size());
}

void ChallengeData::UpdateActiveStep() {
    const int level = Level();
    for (size_t i = 0; i < steps.size(); ++i) {
        const int index = static_cast<int>(i);
        steps[i].IsActive(index == level);
        steps[i].IsClaimed(index < level);
    }
}

void ChallengeData::Claim() {
    Reward().Claim();
    // Must precede the level change, because MaxAmount follows the level. With targets 10 and 25,
    // claiming at 12 leaves 2 towards the 25.
    CurrentAmount(CurrentAmount() - MaxAmount());
    Level(Level() + 1);
    UpdateActiveStep();
    ChallengeCompleteEvent.Invoke(this);
}

void ChallengeData::ResetChallenge() {
    CurrentAmount(0);
    Level(0);
}

}  // namespace Qorv::ChallengeSystem
