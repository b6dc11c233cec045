#pragma once
// The end-of-run panel. On GameFinishedEvent it reports the outcome to analytics for every code; for a
// defeat or a victory it waits (game time), then records the result for the home screen, counts a
// defeat, shows "Victory!" or "Defeat!" with the waves reached and grants the coin and star rewards of
// the player's chapter progress. Leaving from the pause panel (code 2) shows nothing and grants nothing.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/_UI/PanelPopUpManager/GameUIPanel.h"

class ChapterRewardCalculator;
class CurrentChapterData;
class LoseCounter;
class QReward;
class WaveManager;

class GameFinishPanel : public Fernwick::GameUIPanel {
  public:
    // Authored references to process-lifetime assets.
    CurrentChapterData* currentChapter = nullptr;
    /// When unset, the scene's QDataManager's.
    LoseCounter* loseCounter = nullptr;
    engine::Ref<engine::GameObject> victoryHeader;
    engine::Ref<engine::GameObject> defeatHeader;
    engine::Ref<engine::ui::Text> txtHeader;
    engine::Ref<engine::ui::Text> txtRound;
    /// Where reward lines are placed; `rewardUI` makes one (its root carries a QRewardUI).
    engine::Ref<engine::GameObject> rewardParent;
    engine::Prefab rewardUI;
    const ChapterRewardCalculator* rewardCalculator = nullptr;
    QReward* coinReward = nullptr;
    /// The star reward.
    QReward* screwReward = nullptr;
    /// The wave loop reported on; when unset, WaveManager::Instance().
    engine::Ref<WaveManager> waveManager;

    std::string victoryText = "Victory!";
    std::string defeatText = "Defeat!";
    /// {0} waves reached, {1} wave count.
    std::string roundFormat = "{0}/{1}";
    /// Game seconds between the finish and the panel.
    float showDelay = 2.0f;
    std::string homeScene = "MainMenu";

    /// Bound to the continue button: back to the home scene behind the loading panel.
    void Continue();

  protected:
    void OnShow() override {}
    void OnHide() override {}
    void Start() override;
    void OnDestroy() override;

  private:
    void OnGameFinished(int type);
    engine::Routine ShowResult(int type);
    void GrantReward(QReward* reward, float amount);

    bool _registered = false;
};
