#pragma once
// The home page: one chapter at a time with its picture, name and the coins and stars a full run of it
// pays, arrows to browse (back to the first, ahead to one chapter past the furthest reached, so the
// next goal shows without a run of locked pages) and Play. When it first runs it
// applies the last run's result (a victory in the furthest chapter reached raises the progress once;
// replaying an earlier one does not) and shows the furthest chapter reached. Chapters, the
// current-chapter asset and the calculator are process-lifetime assets.
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ChapterData/ChapterData.h"
#include "game/ChapterData/ChapterRewardCalculator.h"
#include "game/ChapterData/CurrentChapterData.h"
#include "game/_UI/Home/ChapterPicture.h"
#include "game/_UI/MiniBar/ImageLook.h"
#include "game/_UI/PanelPopUpManager/GameUIPanel.h"

class HomePanel : public Fernwick::GameUIPanel {
  public:
    engine::Ref<ChapterPicture> worldIcon;
    engine::Ref<engine::ui::Image> playButton;
    ImageLook activePlayButton, inactivePlayButton;
    /// Shown over a locked chapter.
    engine::Ref<engine::GameObject> lockedContent;
    CurrentChapterData* currentChapter = nullptr;
    engine::Ref<engine::ui::Text> txtChapterName, txtStarReward, txtCoinReward;
    /// What the previewed chapter is ridden in ("BY CAR" / "BY HELICOPTER"); may be empty.
    engine::Ref<engine::ui::Text> txtVehicle;
    const ChapterRewardCalculator* chapterRewardCalculator = nullptr;
    /// The arrow back to the previous chapter; hidden on the first.
    engine::Ref<engine::GameObject> previewButton;
    /// The arrow to the next chapter; hidden one chapter past the furthest reached.
    engine::Ref<engine::GameObject> nextButton;
    /// The chapters in order, then the ones repeated once those are exhausted (must not be empty
    /// when browsing past the first list).
    std::vector<ChapterData*> chaptersData;
    std::vector<ChapterData*> loopedChaptersData;

    // Texts and looks (authored in home.json).
    std::string chapterNameFormat = "CHAPTER {0}";
    std::string rewardFormat = "{0}";
    std::string lockedReward = "???";
    std::string notReachedToast = "Not <color=red>Reached</color>";
    engine::ui::Color lockedTint{0.2f, 0.2f, 0.2f, 1.0f};
    std::string gameplayScene = "Gameplay";

    /// Starts the chapter shown, unless it is beyond the furthest reached (then a toast only).
    void Play();
    /// Moves the chapter shown by `index` (the arrows pass -1 and +1), never below the first nor past
    /// lastBrowsable().
    void ChangePreviewIndex(int index);
    /// The chapter at `worldIndex`: from chaptersData, past its end from loopedChaptersData.
    ChapterData& GetWorld(int worldIndex) const;
    void UpdateUI();

    int previewIndex() const { return _previewIndex; }
    bool previewLocked() const;
    /// The furthest chapter the arrows reach: the one after the furthest reached.
    static int lastBrowsable();

  protected:
    void Start() override;
    void OnShow() override {}
    void OnHide() override {}

  private:
    void LoadLastAttempt();

    int _previewIndex = 0;
};
