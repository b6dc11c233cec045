/*
 * Loads from Start, because LevelManager registers itself in its own Awake.
 */
#include "game/Managers/Loading.h"

#include "game/Managers/LevelManager.h"

void Loading::Start() {
    LevelManager::LoadLevel();
}
