/*
 * Creates the weapon mounts as children of the car, so that they ride with it, and hands them to a
 * new loader component on the car.
 */
#include "game/Weapons/WeaponLoaderInstall.h"

#include <string>

#include "engine/core/Scene.h"
#include "game/Weapons/SkillWeaponLoader.h"
#include "game/Weapons/WeaponLooks.h"

SkillWeaponLoader& InstallWeaponLoader(engine::GameObject& car, SkillDataHolder& skills,
                                       const WeaponLooks& looks) {
    engine::Scene& scene = car.scene();
    engine::GameObject& holder = scene.CreateObject("WeaponHolder", &car.transform());
    holder.transform().SetLocalPosition(looks.loader.weaponHolder);
    auto& loader = car.AddComponent<SkillWeaponLoader>();
    // Kept as a bare pointer that the loader doesn't own.
    loader.skillDataHolder = &skills;
    loader.weaponHolder = engine::Ref<engine::GameObject>(holder);
    // The list keeps the authored order, and the names count from 0: two mounts become
    // "WeaponSpawnPoint 0" and "WeaponSpawnPoint 1".
    for (size_t i = 0; i < looks.loader.spawnPoints.size(); ++i) {
        engine::GameObject& point =
            scene.CreateObject("WeaponSpawnPoint " + std::to_string(i), &car.transform());
        point.transform().SetLocalPosition(looks.loader.spawnPoints[i]);
        loader.spawnPoints.push_back(WeaponSpawnPoint{engine::Ref<engine::GameObject>(point), false});
    }
    return loader;
}
