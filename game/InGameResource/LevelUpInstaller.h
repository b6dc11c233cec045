#pragma once
// Puts in-run progression into the Gameplay scene: the experience manager on the managers object, the
// two card menus and the drone's explanation panel under the HUD canvas, the chapter's drone spawner,
// and the wave loop's between-waves level-up call. Every reference is a process-lifetime asset.
#include <vector>

#include "engine/core/Core.h"
#include "game/InGameResource/Progression.h"

struct DamageableTypeHolder;
struct SkillRarityData;
struct WaveLoopHooks;
class InGameXpManager;
class InGameXpResource;
class LevelDataHolder;
class LevelUPDroneSpawner;
class SkillDataHolder;

struct LevelUpRefs {
    InGameXpResource* experience = nullptr;
    /// The in-run level; its values are the experience needed per level.
    LevelDataHolder* level = nullptr;
    SkillDataHolder* skills = nullptr;
    const ProgressionSettings* progression = nullptr;
    const DamageableTypeHolder* typeHolder = nullptr;
    /// When set and the managers object has no SkillRarityManager yet, one is added with these looks.
    const std::vector<SkillRarityData>* rarities = nullptr;
};

/// Adds the InGameXpManager (and the card looks, see LevelUpRefs::rarities) to `managers`. Asserts that
/// experience, level, skills and progression are set.
InGameXpManager& InstallLevelUpManagers(engine::GameObject& managers, const LevelUpRefs& refs);

/// Builds the upgrade and weapon menus and the mini tutorial panel under `canvas` (a root canvas) and
/// hands the menus to the scene's InGameXpManager (install that first).
void BuildLevelUpUi(engine::Scene& scene, engine::GameObject& canvas, const LevelUpRefs& refs);

/// The chapter `chapterIndex`'s drone spawner (it brings no drone when progression lists no waves for it).
LevelUPDroneSpawner& InstallLevelUpDroneSpawner(engine::Scene& scene, const LevelUpRefs& refs,
                                                int chapterIndex);

/// The wave loop's between-waves call: queues an upgrade menu on the scene's InGameXpManager.
void ShowLevelUpPanelHook();
/// Sets hooks.showLevelUpPanel to ShowLevelUpPanelHook.
void ConnectLevelUpPanel(WaveLoopHooks& hooks);
