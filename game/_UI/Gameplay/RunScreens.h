#pragma once
// The run's screens, built into the Gameplay scene's canvas: the HUD (wave display, kill counter, a slot
// for the car's health piece, pause button), the pause panel and the end-of-run panel. Every pointer in
// RunScreensRefs is a process-lifetime asset that must outlive the scene.
#include <functional>
#include <string>

#include "engine/core/Core.h"

class ChapterRewardCalculator;
class CurrentChapterData;
class GameFinishPanel;
class GamePlayPanel;
class KillCounterUI;
class LoseCounter;
class KillCounter;
class PausePanel;
class QReward;
class SkillDataHolder;
class WaveManager;
class WaveManagerUI;
struct RunScreensSettings;

/// Names of what a player (or the bot) presses.
inline constexpr const char* kPauseButtonName = "PauseButton";
inline constexpr const char* kResumeButtonName = "ResumeButton";
inline constexpr const char* kPauseHomeButtonName = "PauseHomeButton";
inline constexpr const char* kContinueButtonName = "ContinueButton";
/// The question the pause panel's home asks, and its two answers.
inline constexpr const char* kLeaveConfirmName = "LeaveConfirm";
inline constexpr const char* kLeaveButtonName = "LeaveButton";
inline constexpr const char* kStayButtonName = "StayButton";
/// Names of objects tests and the bot look at.
inline constexpr const char* kHoldToStartName = "HoldToStart";
inline constexpr const char* kHealthSlotName = "HealthSlot";
inline constexpr const char* kPathBlockedName = "PathBlocked";
inline constexpr const char* kFirstRunHintName = "FirstRunHint";

struct RunScreensRefs {
    /// Required: texts, colours, sizes and timings (LoadRunScreens).
    const RunScreensSettings* settings = nullptr;
    /// Required: the chapter played; the end-of-run panel records the result in it.
    CurrentChapterData* currentChapterData = nullptr;
    /// Required: the chapter reward formula.
    const ChapterRewardCalculator* rewardCalculator = nullptr;
    /// The coin and star rewards granted at the end of a run (none granted when unset).
    QReward* coinReward = nullptr;
    QReward* starReward = nullptr;
    /// The statistics; when unset, the scene's QDataManager's are used.
    KillCounter* killCounter = nullptr;
    LoseCounter* loseCounter = nullptr;
    /// The run's skill registry the pause panel lists (no skill lines when unset).
    SkillDataHolder* skillDataHolder = nullptr;
    /// The wave loop shown; when unset, the scene's WaveManager.
    WaveManager* waveManager = nullptr;
    /// Fills the HUD's health slot (an empty UI object with a rect) with the car's health piece.
    std::function<void(engine::GameObject& slot)> addHealthHud;
    /// Where home (pause panel) and continue (end-of-run panel) go.
    std::string homeScene = "MainMenu";
};

/// What BuildRunScreens made; each lives as long as the scene.
struct RunScreens {
    engine::Ref<GamePlayPanel> hud;
    engine::Ref<WaveManagerUI> waveDisplay;
    engine::Ref<KillCounterUI> killCounter;
    engine::Ref<engine::GameObject> healthSlot;
    engine::Ref<PausePanel> pausePanel;
    engine::Ref<GameFinishPanel> finishPanel;
    /// For WaveLoopHooks::setStartPromptVisible: shows or hides the hold-to-start prompt of the scene's
    /// wave display (looked up at each call; nothing when there is none).
    std::function<void(bool)> setStartPromptVisible;
};

/// Builds the HUD under `canvas` (an object with the scene's root Canvas) and the two panels on their own
/// drawing layers above it. Asserts that the required refs are set.
RunScreens BuildRunScreens(engine::Scene& scene, engine::GameObject& canvas, const RunScreensRefs& refs);
