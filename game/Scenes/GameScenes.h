#pragma once
// The game's two scenes, "MainMenu" (home) and "Gameplay" (a run), as scene builders.
#include "engine/core/Engine.h"

namespace hordeway {

class GameData;

inline constexpr const char* kMainMenuScene = "MainMenu";
inline constexpr const char* kGameplayScene = "Gameplay";

/// Choices of the session that shape the screens.
struct GameSceneOptions {
    /// The testing tools (skip a world, a free level-up) are shown.
    bool developerTools = false;
    /// The car holds at most FragileCar::kHealth, so runs are lost (a developer's flag).
    bool fragileCar = false;
    /// Zombies move their limbs (a window shows them); headless runs keep still bodies and save the cost.
    bool animateModels = true;
};

/// Registers both scenes with `engine`; `data` must outlive it.
void RegisterGameScenes(engine::Engine& engine, GameData& data, GameSceneOptions options = {});

/// Makes chapter `chapterIndex` the one the next "Gameplay" scene plays, as the home screen's play
/// action does. False when there is no such chapter.
bool SelectChapter(GameData& data, int chapterIndex);

}  // namespace hordeway
