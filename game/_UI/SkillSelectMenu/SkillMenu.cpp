/*
 * Drives one opening of a level-up menu through a few flags. ShowMenu raises `_isShown`, freezes
 * game time and has the derived menu load and roll its offers. A pick or skip then sets
 * `_completing`, which turns away further picks, skips and rerolls until CompleteLater replaces it
 * with `IsComplete`. Closing is left to the caller, which runs HideMenu after seeing that flag.
 */
#include "game/_UI/SkillSelectMenu/SkillMenu.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"
#include "game/Fernwick/Events/GameFinishedEvent.h"
#include "game/Qorv/Extensions/QorvListExtension.h"
#include "game/RunFlow/GameTimeManager.h"
#include "game/Skills/LevelDataHolder.h"
#include "game/Skills/SkillDataHolder.h"
#include "game/_UI/Gameplay/FirstRunHint.h"

namespace {
// Null when the scene has no manager; the menu then still opens and closes, but game time isn't
// touched.
GameTimeManager* TimeManager() {
    GameTimeManager* manager = GameTimeManager::Instance();
    if (!manager)
        engine::Log::Error("A level-up menu needs a GameTimeManager in the scene to freeze game time");
    return manager;
}
}  // namespace

void SkillMenu::Start() {
    if (Fernwick::GameFinishedEvent::EventObject()) {
        _onGameFinished = engine::Action<int>::Bind(this, &SkillMenu::OnGameFinished);
        Fernwick::GameFinishedEvent::Register(_onGameFinished);
        _registeredFinish = true;
    }
}

void SkillMenu::OnDestroy() {
    // The event object may be gone before this menu during teardown, so it is looked up again
    // rather than assumed from `_registeredFinish`.
    if (_registeredFinish && Fernwick::GameFinishedEvent::EventObject())
        Fernwick::GameFinishedEvent::UnRegister(_onGameFinished);
}

void SkillMenu::OnGameFinished(int) {
    _isGameOver = true;
}

int SkillMenu::Level() const {
    return gameXpLevelHolder ? gameXpLevelHolder->Level() : 0;
}

// A menu without a touch blocker counts as unblocked.
bool SkillMenu::IsTouchable() const {
    return _isShown && !_completing && !IsComplete && !(touchBlocker && touchBlocker->activeSelf());
}

void SkillMenu::SetTouchBlocked(bool blocked) {
    if (touchBlocker) touchBlocker->SetActive(blocked);
}

void SkillMenu::ShowMenu() {
    if (reRollButton) reRollButton->SetActive(true);
    SetTouchBlocked(true);
    for (auto& object : contents) {
        if (object) object->SetActive(true);
    }
    IsComplete = false;
    _completing = false;
    _isShown.Set(true);
    if (GameTimeManager* time = TimeManager()) time->FreezeTime();

    // The order matters: rolling needs the loaded offers, and whether a skip is offered can depend
    // on the cards just dealt.
    LoadOffers();
    RollCards();
    UpdateSkipControl();

    // A wait left over from an earlier opening would otherwise lift the blocker too soon in this
    // one.
    StopCoroutine(_unblockRoutine);
    _unblockRoutine = StartCoroutine(UnblockLater());
}

engine::Routine SkillMenu::UnblockLater() {
    co_await engine::WaitForSecondsRealtime(timings.touchBlockSeconds);
    // A pick cannot land while blocked, so the opening is still waiting for one here.
    if (!_completing) SetTouchBlocked(false);
}

// `IsComplete` stays true after closing; the next ShowMenu resets it.
void SkillMenu::HideMenu() {
    if (GameTimeManager* time = TimeManager()) time->UnFreezeTime();
    CanReRoll = true;
    _isShown.Set(false);
    for (auto& object : contents) {
        if (object) object->SetActive(false);
    }
}

void SkillMenu::UpdateSkipControl() {
    if (skipButton) skipButton->SetActive(OffersSkip());
    // Skip on the left, reroll on the right; a button left alone moves to the middle rather than
    // standing off to one side of an empty slot.
    engine::GameObject* skip = skipButton.Get();
    engine::GameObject* reroll = reRollButton.Get();
    // With an offset of 150 and both buttons active, skip goes to -150 and reroll to 150. Once the
    // reroll is used up, skip moves to 0.
    const bool both = skip && reroll && skip->activeSelf() && reroll->activeSelf();
    auto place = [](engine::GameObject* button, float x) {
        if (!button) return;
        if (auto* rect = button->GetComponent<engine::ui::RectTransform>()) rect->anchoredPosition.x = x;
    };
    place(skip, both ? -buttonsOffset : 0.0f);
    place(reroll, both ? buttonsOffset : 0.0f);
}

std::vector<SkillDataUI*> SkillMenu::Deal(std::vector<SkillPack> forced, std::vector<SkillPack> ordinary,
                                          std::optional<SkillType> fixedLook) {
    // Forced, so exits still running from an earlier deal are cancelled before the cards are shown
    // again.
    for (auto& card : skillDataUis) {
        if (card) card->Hide(true);
    }
    std::vector<SkillDataUI*> dealt;
    auto& random = engine::Random::Sim();
    const auto onClicked = [this](SkillDataUI& card, SkillData& skill) { OnClicked(card, skill); };
    for (auto& ref : skillDataUis) {
        SkillDataUI* card = ref.Get();
        if (!card) continue;
        // Chosen anew for each card: ordinary packs are dealt only when no forced one is left.
        // Both lists are Deal's own, so a caller that passes a copy keeps its offers whole for a
        // reroll.
        std::vector<SkillPack>* from = !forced.empty() ? &forced : (!ordinary.empty() ? &ordinary : nullptr);
        if (!from) {
            // Without an offer the card ignores presses, and no stars of an earlier deal remain.
            card->Clear();
            card->Hide(true);
            continue;
        }
        const int index = random.Range(0, static_cast<int>(from->size()));
        const SkillPack pack = Qorv::QorvListExtension::CPick(*from, index);
        card->Load(pack, onClicked, fixedLook ? *fixedLook : pack.skillData->type);
        card->Show(true);
        dealt.push_back(card);
    }
    return dealt;
}

// Called from inside the card's own click handler, after the slot has been raised. The picked card
// isn't hidden here, which leaves it on screen to play its select state.
void SkillMenu::OnClicked(SkillDataUI& card, SkillData& skill) {
    if (_completing || IsComplete) return;
    _completing = true;
    // The blocker stays up through the closing; UnblockLater of the next opening lowers it.
    SetTouchBlocked(true);
    FirstRunHint::MarkCardPicked();
    if (skillDataHolder && card.GetUpgradePackSlot()) {
        const engine::Vec3 point = card.transform().position();
        skillDataHolder->LearnSkill(skill, *card.GetUpgradePackSlot(), point);
    }
    for (auto& other : skillDataUis) {
        if (other && other.Get() != &card) other->Hide(false);
    }
    StartCoroutine(CompleteLater());
}

void SkillMenu::SkipSelection() {
    if (_completing || IsComplete || !_isShown) return;
    _completing = true;
    SetTouchBlocked(true);
    for (auto& card : skillDataUis) {
        if (card) card->Hide(false);
    }
    StartCoroutine(CompleteLater());
}

// The offers are emptied before `IsComplete` is set, so whoever waits for the flag finds none
// left.
engine::Routine SkillMenu::CompleteLater() {
    co_await engine::WaitForSecondsRealtime(timings.completeDelaySeconds);
    ClearOffers();
    _completing = false;
    IsComplete = true;
}

// LoadOffers isn't called again, so the new cards come from the same lists and may repeat earlier
// offers. HideMenu gives the reroll back.
void SkillMenu::ReRollSkills() {
    if (!CanReRoll || _completing || IsComplete || !_isShown) return;
    CanReRoll = false;
    if (reRollButton) reRollButton->SetActive(false);
    for (auto& card : skillDataUis) {
        if (card) card->Clear();
    }
    RollCards();
    // Runs after the reroll button is switched off, so that a remaining skip button is centred.
    UpdateSkipControl();
}
