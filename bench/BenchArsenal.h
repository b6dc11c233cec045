#pragma once
// Every automatic weapon the car can carry (assault rifle, sniper, missile launcher, molotov, blades,
// bullet drones), built from the shipped weapons.json and skills for the benchmarks that arm the car.
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentRoot.h"
#include "engine/core/Core.h"
#include "engine/core/Result.h"
#include "game/Damageable/Car/Runner.h"
#include "game/Data/GameData.h"
#include "game/Skills/DataHolders/AssaultRifleDataHolder.h"
#include "game/Skills/DataHolders/BladeDataHolder.h"
#include "game/Skills/DataHolders/DroneDataHolder.h"
#include "game/Skills/DataHolders/MissileLauncherDataHolder.h"
#include "game/Skills/DataHolders/MolotovDataHolder.h"
#include "game/Skills/DataHolders/SnipeDataHolder.h"
#include "game/Skills/SkillLoader.h"
#include "game/Weapons/AssaultRifle/AssaultRiflePrefab.h"
#include "game/Weapons/Blades/BladesPrefab.h"
#include "game/Weapons/BulletDrones/BulletDronesPrefab.h"
#include "game/Weapons/MissileLauncher/MissileLauncherPrefab.h"
#include "game/Weapons/Molotov/MolotovPrefab.h"
#include "game/Weapons/Sniper/SniperPrefab.h"
#include "game/Weapons/WeaponLooks.h"

namespace bench {

struct Arsenal {
    std::unique_ptr<WeaponLooks> looks;
    MissileLauncherLook missile;
    MolotovLook molotov;
    BladesLook blades;
    BulletDronesLook drones;
    std::vector<engine::Prefab> prefabs;

    /// Reads the looks and builds one prefab per weapon; false (with `error` set) when weapons.json
    /// does not load.
    bool Load(engine::content::ContentRoot& content, const hordeway::GameData& data, std::string& error) {
        auto loadedLooks = LoadWeaponLooks(content);
        auto loadedMissile = LoadMissileLauncherLook(content);
        auto loadedMolotov = LoadMolotovLook(content);
        auto loadedBlades = LoadBladesLook(content);
        auto loadedDrones = LoadBulletDronesLook(content);
        if (!loadedLooks.ok() || !loadedMissile.ok() || !loadedMolotov.ok() || !loadedBlades.ok() ||
            !loadedDrones.ok()) {
            error = "weapons.json did not load";
            return false;
        }
        looks = std::move(loadedLooks.value());
        missile = loadedMissile.value();
        molotov = loadedMolotov.value();
        blades = loadedBlades.value();
        drones = loadedDrones.value();
        const SkillAssets& skills = *data.skills;
        prefabs = {
            MakeAssaultRiflePrefab(skills, *looks),
            MakeSniperPrefab(skills, *looks),
            MakeMissileLauncherPrefab(SkillRefsFor(skills, MissileLauncherDataHolder::kHolderName), missile),
            MakeMolotovPrefab(SkillRefsFor(skills, MolotovDataHolder::kHolderName), molotov),
            MakeBladesPrefab(SkillRefsFor(skills, BladeDataHolder::kHolderName), blades),
            MakeBulletDronesPrefab(SkillRefsFor(skills, DroneDataHolder::kHolderName), drones, *looks),
        };
        return true;
    }

    /// Mounts every weapon on the car's roof; the mounted objects are returned so they can be taken off.
    std::vector<engine::Ref<engine::GameObject>> MountOn(Runner& car) const {
        std::vector<engine::Ref<engine::GameObject>> mounted;
        for (const engine::Prefab& prefab : prefabs) {
            engine::GameObject& weapon = engine::Instantiate(prefab, &car.transform());
            weapon.transform().SetLocalPosition(engine::Vec3(0.0f, 1.6f, 0.0f));
            mounted.emplace_back(weapon);
        }
        return mounted;
    }
};

}  // namespace bench
