/*
 * Carries a run from its finish event to the filled result panel. OnGameFinished runs at once and
 * sends analytics; ShowResult is a coroutine that does the rest after the delay, so the scene may
 * have changed between the two. The wave manager reference is shared by both and resolved again
 * after the wait. Rewards are claimed before Show(), so they are the player's even if the continue
 * button is never pressed.
 */
#include "game/_UI/Gameplay/GameFinishPanel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "game/ChapterData/ChapterRewardCalculator.h"
#include "game/ChapterData/CurrentChapterData.h"
#include "game/Fernwick/Events/GameFinishedEvent.h"
#include "game/Fernwick/GameResources/Cash.h"
#include "game/Qorv/QDataCollector/QDataManager.h"
#include "game/Qorv/QReward/QReward.h"
#include "game/Qorv/QReward/QRewardUI.h"
#include "game/RunFlow/QAnalytics.h"
#include "game/WaveManager/WaveManager.h"
#include "game/_UI/Transitions/LoadingPanel.h"

namespace {
constexpr int kDefeat = 0;
constexpr int kVictory = 1;

void LoadHome(const std::string& scene) {
    if (LoadingPanel* loading = LoadingPanel::Instance()) {
        loading->LoadScene(scene);
    } else {
        engine::SceneManager::LoadScene(scene);
    }
}
}  // namespace

void GameFinishPanel::Start() {
    Fernwick::GameFinishedEvent::Register(engine::Action<int>::Bind(this, &GameFinishPanel::OnGameFinished));
    _registered = true;
}

void GameFinishPanel::OnDestroy() {
    if (_registered && Fernwick::GameFinishedEvent::EventObject()) {
        Fernwick::GameFinishedEvent::UnRegister(
            engine::Action<int>::Bind(this, &GameFinishPanel::OnGameFinished));
    }
    _registered = false;
    // This override hides the base's, so the base cleanup has to be called by hand.
    GameUIPanel::OnDestroy();
}

void GameFinishPanel::OnGameFinished(int type) {
    // Filled in here and kept, because ShowResult reads the same reference after its wait; if the
    // manager has gone by then, the wave count falls to 0 and no amount is calculated.
    if (!waveManager) waveManager = engine::Ref<WaveManager>(WaveManager::Instance());
    const WaveManager* loop = waveManager.Get();
    const int round = loop ? loop->CurrentRound() : 0;
    const int world = currentChapter ? currentChapter->chapterIndex : 0;
    if (QAnalytics* analytics = QAnalytics::Instance()) {
        analytics->ProgressEvent(world, round, type);
        analytics->UniqueProgression(world, round, type);
    }
    if (type == kDefeat || type == kVictory) StartCoroutine(ShowResult(type));
}

engine::Routine GameFinishPanel::ShowResult(int type) {
    co_await engine::WaitForSeconds(showDelay);
    const bool victory = type == kVictory;
    if (!loseCounter) {
        if (QDataManager* manager = QDataManager::Instance()) loseCounter = manager->loseCounter;
    }
    if (!victory && loseCounter) loseCounter->SetValue(loseCounter->Value() + 1.0f);
    if (currentChapter) {
        currentChapter->skipAttamept = false;
        currentChapter->isVictory = victory;
    }

    // CurrentRound() counts from zero, hence the + 1: with 10 waves, round 4 shows 5 of 10 and the
    // last, round 9, shows 10 of 10. The inner max keeps the upper bound from dropping below 0,
    // which std::clamp does not allow.
    const WaveManager* loop = waveManager.Get();
    const int total = loop ? loop->MaxRound() : 0;
    // After a victory the loop stays on the last wave, so reached equals the wave count.
    const int reached = std::clamp(loop ? loop->CurrentRound() + 1 : 0, 0, std::max(total, 0));
    if (engine::ui::Text* header = txtHeader.Get()) header->text = victory ? victoryText : defeatText;
    if (engine::ui::Text* round = txtRound.Get()) round->text = engine::Format(roundFormat, reached, total);
    if (engine::GameObject* header = victoryHeader.Get()) header->SetActive(victory);
    if (engine::GameObject* header = defeatHeader.Get()) header->SetActive(!victory);

    // The reward grows with the chapter progress reached, not with the chapter replayed.
    const int progress = Fernwick::Cash::ResourceObject() ? Fernwick::Cash::Value() : 0;
    float coins = 0.0f;
    float stars = 0.0f;
    // With waves but no calculator neither branch runs: both amounts stay 0 without a warning, and
    // the reward lines are still made.
    if (rewardCalculator && total > 0) {
        coins = rewardCalculator->CalculateCoinReward(progress, reached, total);
        stars = rewardCalculator->CalculateStarsReward(progress, reached, total);
    } else if (total <= 0) {
        // reached / 0 would grant an infinite amount into the saved currencies.
        engine::Log::Warn("GameFinishPanel: the chapter has no waves; no reward is granted");
    }
    GrantReward(coinReward, coins);
    GrantReward(screwReward, stars);
    Show();
}

// The line is display only: without a prefab or a parent it is skipped and the amount is claimed
// all the same. A null reward gives neither line nor claim.
void GameFinishPanel::GrantReward(QReward* reward, float amount) {
    if (!reward) return;
    engine::GameObject* parent = rewardParent.Get();
    if (rewardUI && parent) {
        engine::GameObject& line = engine::Instantiate(rewardUI, &parent->transform());
        if (auto* ui = line.GetComponent<QRewardUI>()) ui->LoadRewardUI(reward, amount);
    }
    reward->ClaimReward(amount);
}

void GameFinishPanel::Continue() {
    LoadHome(homeScene);
}
