/*
 * Fills each pack's parent with cards, skipping packs that lack a parent or a template. A card is
 * given its challenge before its rows are built, because Load returns at once without one.
 */
#include "game/Qorv/ChallengeSystem/ChallengeDataUIManager.h"

#include "game/Qorv/ChallengeSystem/ChallengeDataUI.h"

namespace Qorv::ChallengeSystem {

void ChallengeDataUIManager::LoadChallenges() {
    for (const ChallengePack& pack : challengeDatas) {
        engine::GameObject* parent = pack.challengeParent.Get();
        if (!parent || !pack.challengeUIPack) continue;
        for (ChallengeData* challenge : pack.challengeDatas) {
            engine::GameObject& made = engine::Instantiate(pack.challengeUIPack, &parent->transform());
            auto* card = made.GetComponent<ChallengeDataUI>();
            // An instance without the card component stays under the parent, unfilled.
            if (!card) continue;
            card->LoadChallenge(*challenge);
            // The card's step list is built with it.
            card->Load();
        }
    }
}

}  // namespace Qorv::ChallengeSystem
