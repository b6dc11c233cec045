#pragma once
// A small run world for the hostage tests: the weapons' world (events, damageables, a saved store)
// plus the saved resources (chapter progress), three authored kinds with their costs and unlock
// chapters, the rescued statistic, and the cage, rider and stand-point templates built from them.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/Fernwick/GameResources/Cash.h"
#include "game/Fernwick/GameResources/GameResourceAssets.h"
#include "game/Fernwick/GameResources/GameResourceManager.h"
#include "game/Hostages/HostageAssets.h"
#include "game/Hostages/HostagePrefabs.h"
#include "game/Qorv/QDataCollector/QDataCollector.h"
#include "game/Weapons/WeaponLooks.h"

#include "tests/unit/game/weapons/core_fixtures.h"

namespace hostage_test {

/// Kinds "A" (from the start, cost 3 + 2 per level), "B" (chapter progress 1) and "C" (3).
inline std::unique_ptr<HostageAssets> MakeAssets(int standPoints = 3) {
    auto assets = std::make_unique<HostageAssets>();
    const struct {
        const char* name;
        int unlock;
    } kinds[] = {{"A", 0}, {"B", 1}, {"C", 3}};
    for (const auto& k : kinds) {
        auto kind = std::make_unique<HostageData>();
        kind->hostageName = k.name;
        kind->prefKey = std::string("Hostage") + k.name;
        kind->unlockLevel = k.unlock;
        kind->upgradeCost = 3;
        kind->upgradeCostPerLevel = 2;
        assets->holder.hostageDatas.push_back(kind.get());
        assets->kinds.push_back(std::move(kind));
        assets->looks.emplace_back();
    }
    assets->holderSettings.rescueDuration = 3.0f;
    for (int i = 0; i < standPoints; ++i)
        assets->standPoints.emplace_back(0.5f * static_cast<float>(i), 1.6f, -1.0f);
    return assets;
}

/// The assets come first so that they outlive the scene (as the game's outlive every scene).
struct HostageWorld {
    HostageWorld() {
        world.scene().CreateObject("Resources").AddComponent<Fernwick::GameResourceManager>(resources);
        rescued.prefKey = "HostagesRescued";
        for (size_t i = 0; i < assets->kinds.size(); ++i) {
            assets->kinds[i]->hostage =
                MakeHostagePrefab(*assets->kinds[i], assets->looks[i], assets->rider, bullet);
        }
        world.Frames(1);
    }
    engine::Scene& scene() { return world.scene(); }
    void Frames(int count) { world.Frames(count); }
    void Seconds(float seconds) { world.Seconds(seconds); }

    Fernwick::GameResourceAssets resources;
    std::unique_ptr<HostageAssets> assets = MakeAssets();
    HostageRescuedCounter rescued;
    BulletLook bullet;
    weapons_test::World world;
};

}  // namespace hostage_test
