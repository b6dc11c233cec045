#pragma once
// One row of a challenge card's step list: the step's description, its rewards and a check once claimed.
// A row extends to its full height or collapses to nothing, at once or eased over 0.45 s; the current
// step never collapses, nor does the last step of a finished ladder.
#include "engine/anim/AnimationClip.h"
#include "engine/core/Core.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Qorv/ChallengeSystem/ChallengeRewardPack.h"

namespace Qorv::ChallengeSystem {

class ChallengeStepInfoUI : public engine::Component {
  public:
    static constexpr float kExtendedHeight = 190.0f;
    static constexpr float kSizeSeconds = 0.45f;

    engine::Ref<engine::GameObject> claimedCheck;
    engine::Ref<engine::ui::Text> txtInfo;
    engine::Ref<engine::GameObject> rewardParent;
    engine::Ref<engine::ui::RectTransform> rect;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ease curve = engine::Ease::InOutQuad;
    /// Makes one reward icon (a ChallengeRewardUI at its root).
    engine::Prefab rewardUI;

    /// The step shown must outlive the row (steps live in the challenge assets).
    void LoadDatas(ChallengeRewardPack& pack, bool isLast);
    void UpdateUI(bool flag);
    void Extend(bool skipAnimation);
    void Collapse(bool skipAnimation);

    bool IsUpdating() const { return IsRunning(_sizing); }
    bool IsActive() const { return _loadedChallengeRewardPack && _loadedChallengeRewardPack->IsActive(); }
    bool IsClaimed() const { return _loadedChallengeRewardPack && _loadedChallengeRewardPack->IsClaimed(); }

  protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

  private:
    void Subscribe();
    void Unsubscribe();
    void SetSize(float height, float alpha);
    engine::Routine Resize(float height, float alpha);

    ChallengeRewardPack* _loadedChallengeRewardPack = nullptr;
    bool _subscribed = false;
    engine::RoutineHandle _sizing;
    bool _isLast = false;
};

}  // namespace Qorv::ChallengeSystem
