#include "game/Scenes/GameScenes.h"

#include "game/Data/GameData.h"

namespace hordeway {

void RegisterGameScenes(engine::Engine& engine, GameData& data) {
    (void)data;
    engine.RegisterScene({kMainMenuScene, [](engine::Scene& scene) { scene.CreateObject("Managers"); }, {}});
    engine.RegisterScene({kGameplayScene, [](engine::Scene& scene) { scene.CreateObject("Managers"); }, {}});
}

}  // namespace hordeway
