#pragma once
// One challenge card: progress text and bar, a claim button, and the ladder's step rows under a toggle.
// Collapsed (the start), only the current step's row shows; opened, every row does.
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/Qorv/ChallengeSystem/ChallengeData.h"
#include "game/Qorv/ChallengeSystem/ChallengeStepInfoUI.h"
#include "game/_UI/MiniBar/ImageLook.h"

namespace Qorv::ChallengeSystem {

class ChallengeDataUI : public engine::Component {
  public:
    engine::Ref<engine::ui::Text> txtProgress;
    engine::Ref<engine::ui::Text> txtClaimButton;
    engine::Ref<engine::ui::Image> imgClaimButton;
    engine::Ref<engine::ui::Image> imgProgress;
    ImageLook sprActiveClaimButton, sprInactiveClaimButton;
    engine::Ref<engine::GameObject> stepParents;
    /// Makes one step row (a ChallengeStepInfoUI at its root).
    engine::Prefab challengeStepInfoUI;
    engine::Ref<engine::ui::VerticalLayoutGroup> layoutGroup;
    /// The steps toggle; with the claim button it is renamed after the challenge when one is loaded
    /// ("ChallengeClaim_<name>", "ChallengeSteps_<name>") so that each card's controls can be found.
    engine::Ref<engine::GameObject> stepsToggle;

    std::string fullyCompletedText = "Fully Completed";
    std::string progressFormat = "{0}/{1}";
    std::string completedText = "Completed";
    std::string doneText = "Done";
    std::string claimedText = "Claimed";
    std::string claimText = "Claim";

    static constexpr const char* kCardPrefix = "Challenge_";
    static constexpr const char* kClaimPrefix = "ChallengeClaim_";
    static constexpr const char* kStepsPrefix = "ChallengeSteps_";

    /// The challenge must outlive the card (challenges live in the game's assets).
    virtual void LoadChallenge(ChallengeData& loadedData);
    /// Builds one row per step (after marking the current step).
    void Load();
    virtual void UpdateUI();
    void ClaimClicked();
    void OnStepsClicked();

    ChallengeData* loadedChallenge() const { return _loadedChallegneData; }
    const std::vector<engine::Ref<ChallengeStepInfoUI>>& loadedSteps() const { return _loadedSteps; }
    bool isCollapsed() const { return _isOff; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnChallengeComplete(ChallengeData* data);
    void Subscribe();
    void Unsubscribe();
    void RebuildLayout();
    engine::Routine Layout(bool open);

    ChallengeData* _loadedChallegneData = nullptr;
    bool _subscribed = false;
    std::vector<engine::Ref<ChallengeStepInfoUI>> _loadedSteps;
    engine::RoutineHandle _layout;
    bool _isOff = true;
};

}  // namespace Qorv::ChallengeSystem
