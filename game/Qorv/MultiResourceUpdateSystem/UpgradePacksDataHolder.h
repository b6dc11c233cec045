#pragma once
// Authored data of a multi-resource upgrade: per level, the packs (one per resource) a player must fill.
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"

namespace Qorv {

struct UpgradePackData {
    /// Template whose root carries a ResourceUpgradePack.
    engine::Prefab upgradePack;
    /// The amount of the resource the player has.
    float upgradeResource = 0.0f;
    int32_t upgradeCost = 0;

    bool CanUpgrade() const { return upgradeResource >= static_cast<float>(upgradeCost); }
};

/// The packs of one level.
struct UpgradePackDatas {
    std::vector<UpgradePackData> UpgradePacks;
};

class UpgradePacksDataHolder {
  public:
    /// One entry per level.
    std::vector<UpgradePackDatas> updateDatas;
};

}  // namespace Qorv
