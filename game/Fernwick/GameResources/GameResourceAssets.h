#pragma once
// The game's resource assets with their authored numbers. The app loads them once for the whole
// process and each scene builder hands them to that scene's GameResourceManager; they must outlive
// every scene.
#include <memory>

#include "engine/content/ContentRoot.h"
#include "engine/core/Result.h"
#include "game/Fernwick/GameResources/Cash.h"
#include "game/Fernwick/GameResources/LevelNumber.h"

namespace Fernwick {

struct GameResourceAssets {
    Cash cash;
    LevelNumber levelNumber;
};

/// Reads "resources.json" (InitOrder and defaultValue of each resource). The error names the file,
/// the JSON pointer and what was expected for every fault.
engine::Result<std::unique_ptr<GameResourceAssets>> LoadGameResources(engine::content::ContentRoot& content);

}  // namespace Fernwick
