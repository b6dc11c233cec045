#pragma once
// The authored numbers of in-run progression (content/progression.json): the weapon-unlock levels, the
// card menus' timings, layout and colours, the level-up drone and, per chapter, the waves that bring one.
#include <string>
#include <vector>

#include "engine/content/ContentRoot.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Result.h"
#include "engine/ui/Color.h"
#include "game/Damageable/Enemies/Curve01.h"

struct SkillMenuTimings {
    /// Real seconds touches stay blocked after a menu opens.
    float touchBlockSeconds = 0.5f;
    /// Real seconds between two cards coming in.
    float revealStepSeconds = 0.1f;
    /// Real seconds from a pick or skip to the menu reporting completion.
    float completeDelaySeconds = 0.75f;
    /// Real seconds a card's leaving animation lasts before it is deactivated.
    float cardHideSeconds = 1.0f;
    /// Lengths of the card's coming-in and picked animations.
    float cardShotSeconds = 0.3f;
    float cardSelectSeconds = 0.35f;
};

/// Layout on the 1080x1920 portrait reference canvas (canvas units).
struct SkillMenuLayout {
    int cardCount = 3;
    engine::Vec2 cardSize{320.0f, 640.0f};
    float cardSpacing = 24.0f;
    /// Card row centre, from the canvas centre.
    float cardRowY = 60.0f;
    engine::Vec2 buttonSize{380.0f, 140.0f};
    /// Skip and reroll button centres, from the canvas bottom.
    float buttonsFromBottom = 300.0f;
    float titleFromTop = 330.0f;
    int titleFontSize = 72;
    int nameFontSize = 44;
    int rarityFontSize = 36;
    int infoFontSize = 38;
    int extraFontSize = 36;
    int buttonFontSize = 48;
    float iconSize = 150.0f;
    float starSize = 44.0f;
};

struct SkillMenuColors {
    engine::ui::Color backdrop{0.02f, 0.03f, 0.06f, 0.78f};
    engine::ui::Color cardFace{0.14f, 0.17f, 0.23f, 1.0f};
    engine::ui::Color text{0.95f, 0.95f, 0.92f, 1.0f};
    engine::ui::Color starEmpty{0.3f, 0.33f, 0.4f, 1.0f};
    engine::ui::Color starFilled{1.0f, 0.8f, 0.25f, 1.0f};
    engine::ui::Color skipButton{0.3f, 0.33f, 0.4f, 1.0f};
    engine::ui::Color rerollButton{0.2f, 0.55f, 0.85f, 1.0f};
    engine::ui::Color pickGlow{1.0f, 0.9f, 0.55f, 0.9f};
};

struct SkillMenuTexts {
    std::string upgradeTitle = "LEVEL UP!";
    std::string weaponTitle = "NEW WEAPON";
    std::string skip = "SKIP";
    std::string reroll = "REROLL";
};

struct SkillMenuSettings {
    SkillMenuTimings timings;
    SkillMenuLayout layout;
    SkillMenuColors colors;
    SkillMenuTexts texts;
};

struct LevelUpDroneSettings {
    /// Where the drone holds station, in the vehicle's frame (x right, y up, z ahead): low and ahead
    /// enough that every weapon's attack area reaches it.
    engine::Vec3 followOffset{2.5f, 2.5f, 6.0f};
    float speed = 10.0f;
    /// Units above the spawner where a drone appears, and game seconds after the wave's start.
    float spawnHeight = 20.0f;
    float spawnDelaySeconds = 10.0f;
    /// The crash: its length, its easing, how far it drifts sideways (times a point in the unit sphere),
    /// and how long the smoke stays once it lands.
    float crashSeconds = 1.0f;
    Curve01 speedCurve{{{0.0f, 0.0f}, {1.0f, 1.0f}}};
    float crashSpread = 3.0f;
    float smokeSeconds = 4.0f;
    float smokeRise = 0.5f;
    /// Game seconds between the smoke burst and the drone's removal.
    float afterCrashSeconds = 0.1f;
    float colliderRadius = 1.2f;
    engine::Vec3 bodySize{1.6f, 0.5f, 1.6f};
    engine::Vec4 bodyColor{0.95f, 0.75f, 0.2f, 1.0f};
    engine::Vec4 cargoColor{0.25f, 0.65f, 0.95f, 1.0f};
};

struct MiniTutorialSettings {
    /// Real seconds before a tap may close the panel.
    float tapDelaySeconds = 2.0f;
    std::string droneText = "Shoot down the cargo drone for an extra level-up!";
    std::string tapText = "Tap to continue";
};

/// The waves of one chapter that bring a drone, and where its spawner stands.
struct ChapterDroneSpawns {
    int chapter = 0;
    /// Zero-based wave indices.
    std::vector<int> spawnLevels;
    engine::Vec3 spawnerPosition{0.0f};
};

struct ProgressionSettings {
    /// In-run levels at which, one after the other, an experience level-up opens the weapon menu.
    std::vector<int> gunUnlockPoints{2, 5};
    SkillMenuSettings menus;
    LevelUpDroneSettings drone;
    MiniTutorialSettings miniTutorial;
    std::vector<ChapterDroneSpawns> chapters;

    /// The entry of chapter `chapter`, or nullptr when none is authored (that chapter has no drone).
    const ChapterDroneSpawns* DroneSpawnsFor(int chapter) const;
};

inline constexpr const char* kProgressionFile = "progression.json";

/// Reads "progression.json". Faults name the file, the JSON pointer and what was expected (an empty
/// gunUnlockPoints, a chapter listed twice, a curve whose keys go back in time).
engine::Result<ProgressionSettings> LoadProgression(engine::content::ContentRoot& content);
