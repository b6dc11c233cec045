#pragma once
// The run scene ("Gameplay"): managers, the wave loop, the car on the path, the chase camera, the ground
// and the chapter's city. Every reference in GameplaySceneRefs is a process-lifetime asset that must
// outlive the scene.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
// Complete, not declared: clang instantiates the defaulted std::vector<WaveData> argument below here.
#include "game/ChapterData/LoadedChapterData.h"

namespace Fernwick {
struct GameEventAssets;
struct GameResourceAssets;
}  // namespace Fernwick
class CurrentChapterData;
class SkillDataHolder;
struct RunScreenTexts;
struct PanelSettings;
struct LevelLook;
struct DamageableTypeHolder;
struct GameplaySetup;
struct LevelDefinition;
struct WaveData;
struct WaveLoopHooks;

struct GameplaySceneRefs {
    Fernwick::GameEventAssets* events = nullptr;
    Fernwick::GameResourceAssets* resources = nullptr;
    /// Its chapterData is the chapter played (set before the scene loads).
    CurrentChapterData* currentChapterData = nullptr;
    const DamageableTypeHolder* typeHolder = nullptr;
    const GameplaySetup* gameplay = nullptr;
    /// The crowd spawner template copied per wave (empty until zombies exist: a bare object is made).
    engine::Prefab zombieSpawner;
    /// Adds further scene managers to the "Managers" object, right after the built-in ones and before
    /// any other object (optional).
    std::function<void(engine::GameObject& managers)> addManagers;
    /// The run's skill registry, for the run's report (optional).
    SkillDataHolder* skills = nullptr;
    /// Equips the car (health, weapons) once its body, path follower and damageable are in place.
    std::function<void(engine::Scene&, engine::GameObject& car)> addToCar;
    /// Puts a vehicle of its own above the car (the helicopter) with the view camera it brings; the chase
    /// camera is built only when this is empty (optional).
    std::function<void(engine::Scene&, engine::GameObject& car)> addVehicle;
    /// Adds the level's own scene components (drone spawner, ...) under the level root.
    std::function<void(engine::Scene&, engine::GameObject& level)> addToLevel;
    /// Adds the run's screens to the canvas, before the transition panels that cover them; may fill
    /// the wave loop's screen hooks.
    std::function<void(engine::Scene&, engine::GameObject& canvas, WaveLoopHooks& hooks)> addScreens;
    /// The screens' settings; without them the scene has no UI (tests of the run alone).
    const PanelSettings* panels = nullptr;
    /// The run screens' texts for the cover between waves; its defaults without them.
    const RunScreenTexts* runTexts = nullptr;
    /// Street and lighting; the built-in defaults without it.
    const LevelLook* look = nullptr;
};

inline constexpr const char* kGroundTag = "Ground";
inline constexpr const char* kCarTag = "Car";
inline constexpr const char* kMainCameraTag = "MainCamera";

/// Fills `scene`. Asserts that every reference but zombieSpawner is set.
void BuildGameplayScene(engine::Scene& scene, const GameplaySceneRefs& refs);

/// The chapter's city (ground, buildings with lit windows, the street along every wave's path segment
/// with its lights; spawn areas as placeholders) under `parent`. `waves` may be empty.
void BuildLevel(engine::Scene& scene, const LevelDefinition& level, const GameplaySetup& setup,
                engine::Transform* parent, const std::vector<WaveData>& waves = {},
                const LevelLook* look = nullptr);
