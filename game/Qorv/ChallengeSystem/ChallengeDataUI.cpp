/*
 * Shows one challenge on a card and keeps it current. LoadChallenge binds the data and Load then
 * builds the step rows. While enabled, the card listens for the challenge's completion event,
 * which makes it redraw and, if collapsed, resettle its rows. The toggle starts a coroutine that
 * extends or collapses the rows and rebuilds the layout until they come to rest.
 */
#include "game/Qorv/ChallengeSystem/ChallengeDataUI.h"

#include <algorithm>

#include "engine/core/TextFormat.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Qorv::ChallengeSystem {

void ChallengeDataUI::LoadChallenge(ChallengeData& loadedData) {
    // Runs while the pointer still names the previous challenge, since that is where the listener
    // has to be removed.
    Unsubscribe();
    _loadedChallegneData = &loadedData;
    if (!loadedData.challengeName.empty()) {
        gameObject().SetName(kCardPrefix + loadedData.challengeName);
        if (engine::ui::Image* button = imgClaimButton.Get())
            button->gameObject().SetName(kClaimPrefix + loadedData.challengeName);
        if (engine::GameObject* toggle = stepsToggle.Get())
            toggle->SetName(kStepsPrefix + loadedData.challengeName);
    }
    UpdateUI();
    // A disabled card is left unsubscribed here; OnEnable subscribes it later.
    if (isActiveAndEnabled()) Subscribe();
}

// Needs a bound challenge, so it follows LoadChallenge. Rows are appended and earlier ones are not
// cleared, so call it once per card.
void ChallengeDataUI::Load() {
    if (!_loadedChallegneData) return;
    _loadedChallegneData->UpdateActiveStep();
    engine::GameObject* parent = stepParents.Get();
    if (!parent || !challengeStepInfoUI) return;
    auto& steps = _loadedChallegneData->steps;
    for (size_t i = 0; i < steps.size(); ++i) {
        engine::GameObject& row = engine::Instantiate(challengeStepInfoUI, &parent->transform());
        auto* step = row.GetComponent<ChallengeStepInfoUI>();
        if (!step) continue;
        _loadedSteps.emplace_back(*step);
        // The second argument is true for the last step's row: with three steps, at index 2.
        step->LoadDatas(steps[i], i + 1 == steps.size());
    }
}

void ChallengeDataUI::UpdateUI() {
    ChallengeData* data = _loadedChallegneData;
    if (!data) return;
    engine::ui::Text* progress = txtProgress.Get();
    engine::ui::Image* bar = imgProgress.Get();
    engine::ui::Image* button = imgClaimButton.Get();
    engine::ui::Text* buttonText = txtClaimButton.Get();
    // Handled first, because past the last step the challenge still answers with that step's
    // target, and the leftover amount would show as new progress towards it.
    if (data->IsCompleted()) {
        if (progress) progress->text = fullyCompletedText;
        if (bar) bar->fillAmount = 1.0f;
        if (button) sprInactiveClaimButton.ApplyTo(*button);
        if (buttonText) buttonText->text = doneText;
        return;
    }
    const int amount = data->CurrentAmount();
    const int target = data->MaxAmount();
    const bool reached = amount >= target;
    if (progress) progress->text = reached ? completedText : engine::Format(progressFormat, amount, target);
    if (bar) bar->fillAmount = data->Progress();
    if (button)
        (reached && !data->IsMaxed() ? sprActiveClaimButton : sprInactiveClaimButton).ApplyTo(*button);
    // IsMaxed in ChallengeData equals IsCompleted, which has already returned above, so the
    // claimed text appears for a subclass that reports itself maxed earlier.
    if (buttonText) buttonText->text = reached && data->IsMaxed() ? claimedText : claimText;
}

void ChallengeDataUI::ClaimClicked() {
    ChallengeData* data = _loadedChallegneData;
    // Claim does not check anything itself, so a click on an inactive button has to be turned away
    // here.
    if (!data || data->IsMaxed() || !data->CanClaim()) return;
    data->Claim();
    // A subscribed card has already been redrawn by the completion event; this covers one that is
    // not subscribed.
    UpdateUI();
}

void ChallengeDataUI::Subscribe() {
    if (_subscribed || !_loadedChallegneData) return;
    _loadedChallegneData->ChallengeCompleteEvent.Add(this, &ChallengeDataUI::OnChallengeComplete);
    _subscribed = true;
}

void ChallengeDataUI::Unsubscribe() {
    // The flag makes repeated calls harmless and implies a bound challenge, so the pointer needs
    // no test of its own.
    if (!_subscribed) return;
    _loadedChallegneData->ChallengeCompleteEvent.Remove(this, &ChallengeDataUI::OnChallengeComplete);
    _subscribed = false;
}

void ChallengeDataUI::OnEnable() {
    if (_loadedChallegneData) {
        UpdateUI();
        Subscribe();
    }
    RebuildLayout();
}

void ChallengeDataUI::OnDisable() {
    Unsubscribe();
}

void ChallengeDataUI::OnChallengeComplete(ChallengeData*) {
    // The claim has already moved the active mark, so a collapsed card opens the new current
    // step's row and closes the others. An opened card keeps its rows as they are.
    if (_isOff) {
        for (const auto& ref : _loadedSteps) {
            ChallengeStepInfoUI* step = ref.Get();
            if (!step) continue;
            if (step->IsActive()) {
                step->Extend(true);
            } else {
                step->Collapse(true);
            }
        }
    }
    UpdateUI();
}

void ChallengeDataUI::OnStepsClicked() {
    // A toggle during a running animation replaces it, so two routines do not drive the rows in
    // opposite directions.
    StopCoroutine(_layout);
    // Receives the state before the flip: a collapsed card, with _isOff true, is told to open.
    _layout = StartCoroutine(Layout(_isOff));
    _isOff = !_isOff;
}

void ChallengeDataUI::RebuildLayout() {
    if (engine::ui::VerticalLayoutGroup* group = layoutGroup.Get())
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(
            engine::ui::RectTransform::Of(group->gameObject()));
}

engine::Routine ChallengeDataUI::Layout(bool open) {
    for (const auto& ref : _loadedSteps) {
        if (ChallengeStepInfoUI* step = ref.Get()) open ? step->Extend(false) : step->Collapse(false);
    }
    auto anyUpdating = [this] {
        return std::any_of(_loadedSteps.begin(), _loadedSteps.end(), [](const auto& ref) {
            const ChallengeStepInfoUI* step = ref.Get();
            return step && step->IsUpdating();
        });
    };
    // The rows change size over several frames, and the group has to be laid out again in each.
    // Rebuilding before the test means that the frame in which the last row settles is laid out
    // too, and that a change without animation still gets one rebuild.
    do {
        co_await engine::NextFrame();
        RebuildLayout();
    } while (anyUpdating());
    // Drops the handle of the finished routine, so the next toggle has nothing old to stop.
    _layout = {};
}

}  // namespace Qorv::ChallengeSystem
