#pragma once
// The authored texts, colours, sizes and timings of the run's screens (content/run_screens.json): the
// HUD, the pause panel, the end-of-run panel and the cover between waves. Sizes are canvas units on the
// 1080x1920 reference.
#include <map>
#include <string>

#include "engine/content/ContentRoot.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Result.h"
#include "engine/ui/Color.h"

/// A rectangle pinned to one point of its parent: `anchor` (0..1, also the pivot), an offset from it
/// and a size.
struct ScreenRect {
    engine::Vec2 anchor{0.5f, 0.5f};
    engine::Vec2 position{0.0f};
    engine::Vec2 size{100.0f, 100.0f};
};

/// An icon name as used by data assets ("icon_coin", a skill's icon) drawn as an atlas sprite with a tint.
struct IconLook {
    std::string sprite = "white";
    engine::ui::Color color = engine::ui::Color::White();
};

struct RunScreenTexts {
    std::string roundFormat = "Round {0}/{1}";
    std::string finalRound = "Final Round";
    std::string progressFormat = "{0:0}%";
    std::string pathBlocked = "PATH BLOCKED";
    std::string holdToStart = "HOLD TO START";
    std::string killFormat = "{0}";
    std::string pauseButton = "II";
    std::string pauseTitle = "PAUSED";
    std::string skillsTitle = "LEARNED SKILLS";
    std::string noSkills = "No skills learned yet";
    std::string skillLevelFormat = "Level {0}";
    std::string resume = "RESUME";
    std::string home = "HOME";
    std::string victory = "Victory!";
    std::string defeat = "Defeat!";
    std::string roundReachedFormat = "{0}/{1}";
    std::string wavesCaption = "WAVES";
    std::string rewardsCaption = "REWARDS";
    std::string continueButton = "CONTINUE";
    /// The question before a run is given up, and its buttons.
    std::string leaveQuestion = "Leave the run?";
    std::string leaveDetail = "This run's rewards are lost";
    std::string leave = "LEAVE";
    std::string stay = "STAY";
    /// The first run's one line of help.
    std::string firstRunHint = "Your car drives and shoots by itself: pick upgrades between waves";
    /// The cover between waves: the coming wave's number from 1, or finalRound for the last.
    std::string nextRoundFormat = "Round {0}";
};

struct RunScreenColors {
    engine::ui::Color text{0.95f, 0.95f, 0.92f, 1.0f};
    engine::ui::Color textDim{0.7f, 0.74f, 0.8f, 1.0f};
    engine::ui::Color hudBackdrop{0.06f, 0.08f, 0.12f, 0.6f};
    engine::ui::Color barBack{0.12f, 0.15f, 0.2f, 0.9f};
    engine::ui::Color barFill{1.0f, 0.72f, 0.2f, 1.0f};
    engine::ui::Color marker{0.85f, 0.88f, 0.95f, 1.0f};
    engine::ui::Color finalMarker{1.0f, 0.35f, 0.3f, 1.0f};
    engine::ui::Color warning{1.0f, 0.55f, 0.15f, 0.92f};
    engine::ui::Color button{0.17f, 0.2f, 0.26f, 0.95f};
    engine::ui::Color primaryButton{1.0f, 0.72f, 0.2f, 1.0f};
    engine::ui::Color primaryButtonText{0.09f, 0.11f, 0.15f, 1.0f};
    engine::ui::Color dim{0.02f, 0.03f, 0.06f, 0.75f};
    engine::ui::Color card{0.13f, 0.16f, 0.21f, 0.98f};
    engine::ui::Color line{0.19f, 0.23f, 0.3f, 1.0f};
    engine::ui::Color victory{1.0f, 0.8f, 0.25f, 1.0f};
    engine::ui::Color defeat{0.95f, 0.35f, 0.3f, 1.0f};
};

struct RunScreenFonts {
    int title = 80;
    int heading = 56;
    int body = 44;
    int small = 36;
};

struct RunScreenTimings {
    /// Game seconds between a defeat or victory and the end-of-run panel.
    float finishPanelDelay = 2.0f;
    /// Path-blocked indicator clips.
    float pathBlockShow = 0.25f;
    float pathBlockIdle = 1.0f;
    float pathBlockHide = 0.25f;
    /// One beat of the hold-to-start prompt's pulse.
    float holdToStartPulse = 1.2f;
};

struct HudLayout {
    ScreenRect pauseButton{{0.0f, 1.0f}, {30.0f, -30.0f}, {130.0f, 130.0f}};
    ScreenRect roundLabel{{0.5f, 1.0f}, {0.0f, -20.0f}, {600.0f, 70.0f}};
    ScreenRect progressBar{{0.5f, 1.0f}, {-40.0f, -100.0f}, {560.0f, 30.0f}};
    ScreenRect progressLabel{{0.5f, 1.0f}, {-40.0f, -140.0f}, {220.0f, 44.0f}};
    engine::Vec2 marker{28.0f, 28.0f};
    engine::Vec2 finalMarker{52.0f, 52.0f};
    ScreenRect killCounter{{1.0f, 1.0f}, {-30.0f, -30.0f}, {220.0f, 90.0f}};
    ScreenRect healthSlot{{0.5f, 0.0f}, {0.0f, 200.0f}, {640.0f, 70.0f}};
    ScreenRect pathBlocked{{0.5f, 0.0f}, {0.0f, 110.0f}, {620.0f, 76.0f}};
    ScreenRect holdToStart{{0.5f, 0.0f}, {0.0f, 20.0f}, {800.0f, 80.0f}};
};

struct PanelLayout {
    engine::Vec2 card{900.0f, 1200.0f};
    engine::Vec2 line{800.0f, 110.0f};
    float icon = 84.0f;
    engine::Vec2 button{620.0f, 140.0f};
    float spacing = 24.0f;
    float padding = 48.0f;
};

struct RunScreensSettings {
    RunScreenTexts texts;
    RunScreenColors colors;
    RunScreenFonts fonts;
    RunScreenTimings timings;
    HudLayout hud;
    PanelLayout pausePanel;
    PanelLayout finishPanel{{900.0f, 1000.0f}, {360.0f, 110.0f}, 84.0f, {620.0f, 140.0f}, 32.0f, 48.0f};
    /// How data assets' icon names are drawn; a name not listed is used as an atlas sprite, untinted.
    std::map<std::string, IconLook> icons;

    IconLook Icon(const std::string& name) const;
};

/// Reads "run_screens.json". The error names the file, the JSON pointer and what was expected (every
/// fault at once), including format strings that lack the placeholders the screens fill in.
engine::Result<RunScreensSettings> LoadRunScreens(engine::content::ContentRoot& content);
