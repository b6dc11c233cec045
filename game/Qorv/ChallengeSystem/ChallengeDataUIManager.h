#pragma once
// The challenge list screen's filler: one card per challenge of each pack, made from the pack's card
// template under the pack's parent, when the screen first runs.
#include <vector>

#include "engine/core/Core.h"
#include "game/Qorv/ChallengeSystem/ChallengeData.h"

namespace Qorv::ChallengeSystem {

/// One list of challenges and where its cards go.
struct ChallengePack {
    engine::Ref<engine::GameObject> challengeParent;
    /// Makes one card (a ChallengeDataUI at its root).
    engine::Prefab challengeUIPack;
    std::vector<ChallengeData*> challengeDatas;
    /// Authored alongside; no screen lists them.
    std::vector<ChallengeData*> randomChallengeDatas;
};

class ChallengeDataUIManager : public engine::Component {
  public:
    std::vector<ChallengePack> challengeDatas;

    virtual void LoadChallenges();

  protected:
    void Start() override { LoadChallenges(); }
};

}  // namespace Qorv::ChallengeSystem
