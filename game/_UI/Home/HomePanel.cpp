/*
 * Shows one chapter at a time and starts it. Start first counts the last run's result into the
 * Cash value, which is the progress that locks are measured against, and then picks the chapter to
 * preview. The arrows move _previewIndex through ChangePreviewIndex, and both paths end in
 * UpdateUI, which redraws the page from that index. Play stores the pick in currentChapter, the
 * same asset LoadLastAttempt reads when the page next starts.
 */
#include "game/_UI/Home/HomePanel.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "game/Fernwick/GameResources/Cash.h"
#include "game/_UI/MiniBar/MiniBarToast.h"
#include "game/_UI/Transitions/LoadingPanel.h"

void HomePanel::Start() {
    // Must run before the progress is read below, or a fresh win would open the page on the
    // chapter just beaten.
    LoadLastAttempt();
    // A damaged save below zero still shows the first chapter.
    _previewIndex = std::max(0, Fernwick::Cash::Value());
    UpdateUI();
}

// With progress 4, a victory at index 4 makes it 5, while one at index 2 leaves it at 4. When
// skipAttamept is set, the result is neither counted nor reset.
void HomePanel::LoadLastAttempt() {
    if (!currentChapter || currentChapter->skipAttamept) return;
    // Only beating the furthest chapter reached moves the progress on; a replayed one has been beaten.
    if (currentChapter->isVictory && currentChapter->chapterIndex >= Fernwick::Cash::Value())
        Fernwick::Cash::SetValue(Fernwick::Cash::Value() + 1);
    currentChapter->ResetLastAttempt();
}

ChapterData& HomePanel::GetWorld(int worldIndex) const {
    assert(!chaptersData.empty() && "HomePanel: fill chaptersData with the chapters in play order");
    const int last = static_cast<int>(chaptersData.size()) - 1;
    if (worldIndex <= last) return *chaptersData[static_cast<size_t>(std::max(worldIndex, 0))];
    assert(!loopedChaptersData.empty() &&
           "HomePanel: loopedChaptersData must not be empty when browsing past chaptersData");
    const int count = static_cast<int>(loopedChaptersData.size());
    return *loopedChaptersData[static_cast<size_t>((worldIndex - last) % count)];
}

// With progress 3, index 3 is open and index 4 is locked.
bool HomePanel::previewLocked() const {
    return Fernwick::Cash::Value() < _previewIndex;
}

void HomePanel::UpdateUI() {
    const ChapterData& world = GetWorld(_previewIndex);
    const bool locked = previewLocked();
    if (auto* arrow = previewButton.Get()) arrow->SetActive(_previewIndex > 0);
    if (auto* arrow = nextButton.Get()) arrow->SetActive(_previewIndex < lastBrowsable());
    if (auto* name = txtChapterName.Get()) name->text = engine::Format(chapterNameFormat, _previewIndex + 1);
    if (auto* picture = worldIcon.Get()) {
        picture->SetPicture(world.worldIcon);
        picture->color = locked ? lockedTint : engine::ui::Color::White();
    }
    if (auto* play = playButton.Get()) (locked ? inactivePlayButton : activePlayButton).ApplyTo(*play);
    if (auto* cover = lockedContent.Get()) cover->SetActive(locked);
    if (auto* vehicle = txtVehicle.Get()) {
        vehicle->text = locked ? "" : (world.vehicle == Vehicle::Helicopter ? "BY HELICOPTER" : "BY CAR");
    }

    // The placeholders stay for a locked chapter, and also for an open one when no calculator is
    // set.
    std::string coins = lockedReward, stars = lockedReward;
    if (!locked && chapterRewardCalculator) {
        const int waves = world.WaveCount();
        coins = engine::Format(rewardFormat,
                               chapterRewardCalculator->CalculateCoinReward(_previewIndex, waves, waves));
        stars = engine::Format(rewardFormat,
                               chapterRewardCalculator->CalculateStarsReward(_previewIndex, waves, waves));
    }
    if (auto* text = txtCoinReward.Get()) text->text = coins;
    if (auto* text = txtStarReward.Get()) text->text = stars;
}

int HomePanel::lastBrowsable() {
    return std::max(0, Fernwick::Cash::Value()) + 1;
}

void HomePanel::ChangePreviewIndex(int index) {
    // With progress 3 the range is 0 to 4, so a step of +1 from 4 stays on 4.
    _previewIndex = std::clamp(_previewIndex + index, 0, lastBrowsable());
    UpdateUI();
}

void HomePanel::Play() {
    if (previewLocked()) {
        ShowMiniBarToast(notReachedToast);
        return;
    }
    // Filled in before the load is requested. The index stored here is the one LoadLastAttempt
    // later compares with the progress.
    if (currentChapter) {
        currentChapter->chapterData = &GetWorld(_previewIndex);
        currentChapter->chapterIndex = _previewIndex;
    }
    if (LoadingPanel* loading = LoadingPanel::Instance()) {
        loading->LoadScene(gameplayScene);
    } else {
        engine::Log::Error("HomePanel: no loading panel in the scene to load '{}'", gameplayScene);
    }
}
