/*
 * Creates one line per pack of the chosen level, then passes each later call on to the lines it
 * remembered. LoadUI adds to that list without clearing it, so UnloadUI has to come first when
 * another level is to replace the shown one.
 */
#include "game/Qorv/MultiResourceUpdateSystem/UpgradePackLoader.h"

#include "game/Qorv/Extensions/QorvListExtension.h"

namespace Qorv {

void UpgradePackLoader::LoadUI(const UpgradePacksDataHolder& upgrade, int level) {
    upgradeDataHolder = &upgrade;
    // A level past the end uses the last entry; an empty table throws here, before any line is
    // created.
    const UpgradePackDatas& packs = QorvListExtension::CRead(upgrade.updateDatas, level);
    engine::Transform* under = parent ? &parent->transform() : nullptr;
    for (const UpgradePackData& data : packs.UpgradePacks) {
        engine::GameObject& copy = engine::Instantiate(data.upgradePack, under);
        auto* pack = copy.GetComponent<ResourceUpgradePack>();
        if (!pack) {
            engine::Log::Error("UpgradePackLoader: template '{}' has no ResourceUpgradePack on its root",
                               data.upgradePack.name);
            // The copy already exists in the scene, so it is removed before moving on to the next
            // pack.
            engine::Destroy(copy);
            continue;
        }
        pack->Cost = data.upgradeCost;
        pack->Load(data.upgradeResource);
        loadUpgrades.emplace_back(pack);
    }
}

// Empty references are skipped, so with no lines the answer is true.
bool UpgradePackLoader::CanUpgrade() const {
    for (const auto& pack : loadUpgrades) {
        if (pack && !pack->CanUpgrade()) return false;
    }
    return true;
}

void UpgradePackLoader::Upgrade() {
    for (const auto& pack : loadUpgrades) {
        if (pack) pack->Upgrade();
    }
}

void UpgradePackLoader::CompleteResources() {
    for (const auto& pack : loadUpgrades) {
        if (pack) pack->ForceUpgrade();
    }
}

void UpgradePackLoader::UnloadUI() {
    for (const auto& pack : loadUpgrades) {
        if (pack) engine::Destroy(pack->gameObject());
    }
    loadUpgrades.clear();
}

}  // namespace Qorv
