#pragma once
// Puts the vehicle's health together: the authored numbers of "runner.json", the components on the car
// (stats, health, hit reaction, shield, clinging zombies with their flank volumes, the body's hit flash),
// the heart display for the run's HUD, and the floating damage numbers over the car and the zombies.
#include <string>
#include <vector>

#include "engine/content/ContentRoot.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Result.h"
#include "engine/ui/Color.h"
#include "game/Tools/FxCurves.h"

class EnemyAssets;
class LoseCounter;
class RunnerHealth;
class SkillBaseData;
class SkillData;
class TalentTreeUpgradeDataHolder;
struct PanelSettings;

/// The authored numbers and looks of "runner.json" (a process-lifetime asset once loaded).
struct RunnerHealthSettings {
    // Hit reaction.
    float invincibilityDuration = 1.0f;
    float knockBackRadius = 6.0f;
    /// Layer names the knock-back sees; empty: every layer.
    std::vector<std::string> knockBackLayers;
    // Clinging zombies.
    float positionChange = 0.12f;
    float rotationChanged = 2.5f;
    int reactChance = 50;
    /// Size of each flank volume, and the gap between it and the car's side.
    engine::Vec3 flankSize{1.2f, 1.8f, 3.6f};
    float flankGap = 0.0f;
    // The body's hit flash.
    float flashSeconds = 0.3f;
    Tools::ColorGradient flashColors{
        {{0.0f, engine::Vec4(1.0f, 0.35f, 0.3f, 1.0f)}, {1.0f, engine::Vec4(0.0f)}}};
    // The shield shown while there is armour.
    engine::Vec4 shieldColor{0.45f, 0.78f, 1.0f, 0.35f};
    float shieldMargin = 0.25f;
    float shieldHitSeconds = 0.3f;
    float shieldIdleSeconds = 1.5f;
    // The heart display.
    float heartSize = 88.0f;
    float heartSpacing = 10.0f;
    /// From the HUD's top-right corner to the row's top-right corner (canvas units).
    engine::Vec2 heartsOffset{-40.0f, -60.0f};
    engine::ui::Color heartLitColor{1.0f, 0.29f, 0.35f, 1.0f};
    engine::ui::Color heartOutColor{0.23f, 0.25f, 0.29f, 0.9f};
    float heartClipSeconds = 0.25f;
    float takeHitSeconds = 0.3f;
};

inline constexpr const char* kRunnerSettingsFile = "runner.json";
/// Names of the objects the installers make (tests and the bot find them by name).
inline constexpr const char* kLeftFlankName = "LeftFlank";
inline constexpr const char* kRightFlankName = "RightFlank";
inline constexpr const char* kShieldName = "Shield";
inline constexpr const char* kRunnerHealthHudName = "RunnerHealthHud";
inline constexpr const char* kRunnerHealthBarName = "RunnerHealthBar";

/// Reads "runner.json". The error names the file, the JSON pointer and what was expected.
engine::Result<RunnerHealthSettings> LoadRunnerHealthSettings(engine::content::ContentRoot& content);

/// What InstallRunnerHealth needs. Every pointer is a process-lifetime asset that outlives the scene.
struct RunnerHealthSetup {
    const RunnerHealthSettings* settings = nullptr;
    /// The vehicle's stats: its Upgrades skill, its permanent layer and the talents (SkillAssets'
    /// RunnerBase(), its skillData and talentTreeData). Unused when the car already carries a
    /// configured RunnerSkillDataLoader.
    SkillData* skill = nullptr;
    SkillBaseData* base = nullptr;
    const TalentTreeUpgradeDataHolder* talents = nullptr;
    /// Runs lost, ever: regeneration needs one.
    const LoseCounter* loseCounter = nullptr;
    /// The floating number's look and the damage and healing colours; without it, no numbers.
    const PanelSettings* panels = nullptr;
};

/// Adds to `car` (which carries Runner and RunnerPathFollower, with a "Graphics/Body" mesh when it has
/// a look): RunnerSkillDataLoader (unless present), RunnerHealth, RunnerTakeDamage, RunnerShield with a
/// hidden "Shield", RunnerZombieDogger with its "LeftFlank"/"RightFlank" volumes, and the body's hit
/// flash. Call it while building the scene, before the car first runs. Asserts on a missing settings,
/// Runner or stats source.
RunnerHealth& InstallRunnerHealth(engine::GameObject& car, const RunnerHealthSetup& setup);

/// The bar display ("RunnerHealthBar": a bar filling its parent's rect, "current/max" on it, the armour
/// beside it while there is armour) under `uiParent`; the shipped HUD uses it, as the car's health runs
/// in the hundreds. It follows `health` from its first run. Lives with its parent.
engine::GameObject& BuildRunnerHealthBarHud(engine::GameObject& uiParent, RunnerHealth& health);

/// The heart display ("RunnerHealthHud", a row anchored at its parent's top-right corner) under
/// `uiParent` (an object under a Canvas). It follows `health` from its first run. Lives with its parent.
engine::GameObject& BuildRunnerHealthHud(engine::GameObject& uiParent, RunnerHealth& health,
                                         const RunnerHealthSettings& settings);

/// Gives every zombie kind's template a floating damage number per hit (white, critical hits red,
/// larger and starred): wraps each kind's template builder once. Call once, before any zombie is copied.
void InstallZombieDamageNumbers(EnemyAssets& enemies, const PanelSettings& panels);
