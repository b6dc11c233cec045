#include "game/Scenes/GameScenes.h"

#include <memory>
#include <unordered_map>

#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/ChapterData/LevelLook.h"
#include "engine/ui/RectTransform.h"
#include "game/Data/GameData.h"
#include "game/Fernwick/Audio/AudioBuilders.h"
#include "game/Fernwick/Setting/Setting.h"
#include "game/Fernwick/Setting/SettingsDrawerBuilder.h"
#include "game/Fernwick/Events/GameEventsManager.h"
#include "game/Fernwick/GameResources/GameResourceManager.h"
#include "game/Qorv/QDataCollector/QDataManager.h"
#include "game/Qorv/QResource/QResourceManager.h"
#include "game/RunFlow/QAnalytics.h"
#include "game/Scenes/GameplayScene.h"
#include "game/Scenes/MainMenuScene.h"

namespace hordeway {

namespace {
// Currencies and statistics are reached through scene managers in both scenes.
void AddMetaManagers(engine::GameObject& managers, GameData& data) {
    auto& currencies = managers.AddComponent<QResourceManager>();
    currencies.coinQResource = &data.currencies->coinQResource;
    currencies.starQResource = &data.currencies->starQResource;
    auto& statistics = managers.AddComponent<QDataManager>();
    statistics.hostageRescuedCounter = &data.currencies->hostageRescuedCounter;
    statistics.killCounter = &data.currencies->killCounter;
    statistics.loseCounter = &data.currencies->loseCounter;
}

void BuildMainMenu(engine::Scene& scene, GameData& data) {
    // The run events and the saved resources come first (their execution orders put them before
    // everything else).
    engine::GameObject& managers = scene.CreateObject("Managers");
    managers.AddComponent<Fernwick::GameEventsManager>(data.events);
    managers.AddComponent<Fernwick::GameResourceManager>(*data.resources);
    managers.AddComponent<QAnalytics>();
    AddMetaManagers(managers, data);

    MainMenuSceneRefs refs;
    refs.panels = &data.panels;
    refs.chapterCount = static_cast<int>(data.chapters->chapters.size());
    refs.carSize = data.chapters->gameplay.carColliderSize;
    refs.carColor = data.chapters->gameplay.carColor;
    refs.gameplayScene = kGameplayScene;
    refs.addToCanvas = [&data](engine::Scene& s, engine::GameObject& canvas) {
        Fernwick::Setting& drawer = Fernwick::BuildSettingsDrawer(s, canvas.transform(), data.audio->settingsDrawer);
        // Top right, clear of the title; the drawer unfolds downwards from the gear.
        constexpr float kMargin = 60.0f;
        if (auto* rect = drawer.GetComponent<engine::ui::RectTransform>()) {
            rect->anchorMin = rect->anchorMax = rect->pivot = engine::Vec2(1.0f, 1.0f);
            rect->anchoredPosition = engine::Vec2(-kMargin, -kMargin);
        }
    };
    refs.selectChapter = [&data](int chapterIndex) { return SelectChapter(data, chapterIndex); };
    Fernwick::BuildAudioManagers(scene, *data.audio);
    BuildMainMenuScene(scene, refs);
}

// Each zombie kind as a coloured silhouette, built once per kind and shared by every copy; all share
// one white material (the tints are per vertex).
void GiveZombiesTheirLook(EnemyAssets& enemies) {
    if (enemies.buildLook) return;
    auto material = FlatMaterial("Zombie", engine::Vec4(1.0f));
    auto meshes = std::make_shared<std::unordered_map<const EnemyKind*, std::shared_ptr<engine::Mesh>>>();
    enemies.buildLook = [material, meshes](engine::GameObject& graphics, const EnemyKind& kind) {
        auto& mesh = (*meshes)[&kind];
        if (!mesh) {
            mesh =
                ZombieMesh(kind.data.name, kind.bodyRadius, kind.bodyHeight, engine::Vec4(kind.color, 1.0f));
        }
        graphics.AddComponent<engine::MeshRenderer>(mesh, material);
    };
}

void BuildGameplay(engine::Scene& scene, GameData& data) {
    GameplaySceneRefs refs;
    refs.events = &data.events;
    refs.resources = data.resources.get();
    refs.currentChapterData = data.chapters->currentChapterData.get();
    refs.typeHolder = &data.damageableTypes;
    refs.gameplay = &data.chapters->gameplay;
    refs.zombieSpawner =
        MakeCrowdSpawnerPrefab(*data.enemies, &data.damageableTypes, data.chapters->currentChapterData.get());
    refs.panels = &data.panels;
    refs.look = &data.look;
    refs.homeScene = kMainMenuScene;
    refs.addManagers = [&data](engine::GameObject& managers) { AddMetaManagers(managers, data); };
    Fernwick::BuildAudioManagers(scene, *data.audio);
    BuildGameplayScene(scene, refs);
}
}  // namespace

void RegisterGameScenes(engine::Engine& engine, GameData& data, GameSceneOptions options) {
    (void)options;
    GiveZombiesTheirLook(*data.enemies);
    engine.RegisterScene({kMainMenuScene, [&data](engine::Scene& scene) { BuildMainMenu(scene, data); }, {}});
    engine.RegisterScene({kGameplayScene, [&data](engine::Scene& scene) { BuildGameplay(scene, data); }, {}});
}

bool SelectChapter(GameData& data, int chapterIndex) {
    auto& chapters = data.chapters->chapters;
    if (chapterIndex < 0 || chapterIndex >= static_cast<int>(chapters.size())) return false;
    CurrentChapterData& current = *data.chapters->currentChapterData;
    current.chapterData = chapters[static_cast<size_t>(chapterIndex)].get();
    current.chapterIndex = chapterIndex;
    return true;
}

}  // namespace hordeway
