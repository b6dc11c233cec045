/*
 * Ties a row to one step of a ladder and eases its height and opacity between open and shut.
 * LoadDatas picks the step, the step's two events refresh the check while the row is enabled, and
 * Start builds the reward icons from the step loaded by then. Extend and Collapse share one
 * coroutine handle, so a new resize replaces the running one.
 */
#include "game/Qorv/ChallengeSystem/ChallengeStepInfoUI.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/Qorv/ChallengeSystem/ChallengeRewardUI.h"

namespace Qorv::ChallengeSystem {

void ChallengeStepInfoUI::LoadDatas(ChallengeRewardPack& pack, bool isLast) {
    // The handlers must come off while the pointer still names the previous step; once it is
    // replaced they could no longer be removed.
    Unsubscribe();
    _loadedChallengeRewardPack = &pack;
    if (engine::ui::Text* text = txtInfo.Get()) text->text = pack.challengeInfo;
    UpdateUI(pack.IsClaimed());
    _isLast = isLast;
    // A disabled row only remembers its step here, and OnEnable adds the handlers later.
    if (isActiveAndEnabled()) Subscribe();
}

// Both events lead here, so the argument may be the active flag; the claimed flag is read from the
// step instead.
void ChallengeStepInfoUI::UpdateUI(bool) {
    if (engine::GameObject* check = claimedCheck.Get()) check->SetActive(IsClaimed());
}

void ChallengeStepInfoUI::Subscribe() {
    if (_subscribed || !_loadedChallengeRewardPack) return;
    _loadedChallengeRewardPack->activeChangeEvent.Add(this, &ChallengeStepInfoUI::UpdateUI);
    _loadedChallengeRewardPack->claimedChangeEvent.Add(this, &ChallengeStepInfoUI::UpdateUI);
    _subscribed = true;
}

void ChallengeStepInfoUI::Unsubscribe() {
    if (!_subscribed) return;
    _loadedChallengeRewardPack->activeChangeEvent.Remove(this, &ChallengeStepInfoUI::UpdateUI);
    _loadedChallengeRewardPack->claimedChangeEvent.Remove(this, &ChallengeStepInfoUI::UpdateUI);
    _subscribed = false;
}

void ChallengeStepInfoUI::OnEnable() {
    Subscribe();
}

void ChallengeStepInfoUI::OnDisable() {
    Unsubscribe();
}

void ChallengeStepInfoUI::Start() {
    if (!_loadedChallengeRewardPack) return;
    if (engine::GameObject* parent = rewardParent.Get(); parent && rewardUI) {
        for (const ChallengeRewardData& reward : _loadedChallengeRewardPack->rewards) {
            engine::GameObject& made = engine::Instantiate(rewardUI, &parent->transform());
            if (auto* ui = made.GetComponent<ChallengeRewardUI>()) ui->Load(reward);
        }
    }
    if (!IsActive()) Collapse(true);
}

void ChallengeStepInfoUI::SetSize(float height, float alpha) {
    if (engine::ui::CanvasGroup* group = canvasGroup.Get()) group->alpha = alpha;
    if (engine::ui::RectTransform* r = rect.Get()) r->sizeDelta.y = height;
}

void ChallengeStepInfoUI::Extend(bool skipAnimation) {
    StopCoroutine(_sizing);
    if (skipAnimation) {
        SetSize(kExtendedHeight, 1.0f);
        return;
    }
    _sizing = StartCoroutine(Resize(kExtendedHeight, 1.0f));
}

void ChallengeStepInfoUI::Collapse(bool skipAnimation) {
    // The current step stays in view, and so does the last one of a finished ladder.
    if (IsActive() || (IsClaimed() && _isLast)) return;
    StopCoroutine(_sizing);
    if (skipAnimation) {
        SetSize(0.0f, 0.0f);
        return;
    }
    _sizing = StartCoroutine(Resize(0.0f, 0.0f));
}

engine::Routine ChallengeStepInfoUI::Resize(float height, float alpha) {
    // Starting from the present size lets a resize that replaces another go on from where the row
    // stands, without a jump.
    const float startHeight = rect ? rect->sizeDelta.y : 0.0f;
    const float startAlpha = canvasGroup ? canvasGroup->alpha : 1.0f;
    float timer = 0.0f;
    while (true) {
        co_await engine::WaitForEndOfFrame();
        // Clamping makes the last frame land exactly on the end: 0.44 s plus 0.02 s becomes 0.45
        // s, a fraction of 1, which also ends the loop.
        timer = std::clamp(timer + engine::Time::deltaTime(), 0.0f, kSizeSeconds);
        const float k = engine::ApplyEase(curve, timer / kSizeSeconds);
        SetSize(startHeight + (height - startHeight) * k, startAlpha + (alpha - startAlpha) * k);
        if (timer >= kSizeSeconds) break;
    }
    _sizing = {};
}

}  // namespace Qorv::ChallengeSystem
