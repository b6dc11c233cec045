/*
 * Wires the level-up pieces into a scene that may still be under construction.
 * InstallLevelUpManagers has to come first, since it adds the InGameXpManager that BuildLevelUpUi
 * looks up to hand over both menus. ConnectLevelUpPanel stores a plain function in the wave loop's
 * hooks, and that function asks for the manager anew at each call.
 */
#include "game/InGameResource/LevelUpInstaller.h"

#include <cassert>

#include "engine/core/Log.h"
#include "game/InGameResource/InGameXpManager.h"
#include "game/LevelUpDrone/LevelUPDroneSpawner.h"
#include "game/LevelUpDrone/LevelUpDroneBuilder.h"
#include "game/Skills/SkillRarityManager.h"
#include "game/WaveManager/WaveSeams.h"
#include "game/_UI/MiniTutorial/MiniTutorialBuilder.h"
#include "game/_UI/SkillSelectMenu/SkillMenuBuilder.h"
#include "game/_UI/SkillSelectMenu/UpgradeSkillMenu.h"
#include "game/_UI/SkillSelectMenu/WeaponSkillMenu.h"

namespace {
// The scene being built may not be the engine's current one yet, so look in it directly.
template <class T>
T* FindIn(engine::Scene& scene) {
    for (const auto& object : scene.objects()) {
        if (object->IsDestroyRequested()) continue;
        if (auto* c = object->GetComponent<T>()) return c;
    }
    return nullptr;
}
}  // namespace

InGameXpManager& InstallLevelUpManagers(engine::GameObject& managers, const LevelUpRefs& refs) {
    assert(refs.experience && refs.level && refs.skills && refs.progression &&
           "InstallLevelUpManagers: set experience, level, skills and progression in LevelUpRefs");
    if (refs.rarities && !managers.GetComponent<SkillRarityManager>())
        managers.AddComponent<SkillRarityManager>(*refs.rarities);
    auto& manager = managers.AddComponent<InGameXpManager>();
    // The manager's Start subscribes to the experience only if this pointer is set, so the
    // assignment has to land before Start runs.
    manager.inGameXpResource = refs.experience;
    manager.inGameXpLevelData = refs.level;
    manager.skillDataHolder = refs.skills;
    manager.gunUnlockPoints = refs.progression->gunUnlockPoints;
    return manager;
}

void BuildLevelUpUi(engine::Scene& scene, engine::GameObject& canvas, const LevelUpRefs& refs) {
    assert(refs.level && refs.skills && refs.progression &&
           "BuildLevelUpUi: set level, skills and progression in LevelUpRefs");
    const SkillMenus menus =
        BuildSkillMenus(scene, canvas, {refs.skills, refs.level, &refs.progression->menus});
    // The menus are already built here and stay in the scene even without a manager. A manager
    // that never receives them still runs, but its queued routines end at once on the empty
    // references.
    if (InGameXpManager* manager = FindIn<InGameXpManager>(scene)) {
        manager->upgradeSkillMenu = engine::Ref<SkillMenu>(*menus.upgrade);
        manager->weaponSkillMenu = engine::Ref<SkillMenu>(*menus.weapon);
    } else {
        engine::Log::Error(
            "BuildLevelUpUi: no InGameXpManager in the scene; call InstallLevelUpManagers first");
    }
    BuildMiniTutorialPanel(scene, canvas, refs.progression->miniTutorial, refs.progression->menus.colors);
}

LevelUPDroneSpawner& InstallLevelUpDroneSpawner(engine::Scene& scene, const LevelUpRefs& refs,
                                                int chapterIndex) {
    assert(refs.progression && "InstallLevelUpDroneSpawner: set progression in LevelUpRefs");
    // The chapter index is used up here: the builder receives the spawn list looked up for it, not
    // the index.
    return BuildLevelUpDroneSpawner(scene, refs.progression->drone,
                                    refs.progression->DroneSpawnsFor(chapterIndex), refs.typeHolder);
}

void ShowLevelUpPanelHook() {
    // Does nothing when the scene has no manager, so the wave loop may call the hook regardless.
    if (InGameXpManager* manager = InGameXpManager::Instance()) manager->ShowLevelUpPanel();
}

void ConnectLevelUpPanel(WaveLoopHooks& hooks) {
    hooks.showLevelUpPanel = &ShowLevelUpPanelHook;
}
