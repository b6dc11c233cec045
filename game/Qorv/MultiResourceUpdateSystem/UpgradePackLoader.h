#pragma once
// Builds the resource lines of one level of a multi-resource upgrade and acts on all of them at once.
// Layout rebuilding waits for the UI toolkit; the lines are created, loaded and remembered.
#include <vector>

#include "engine/core/Core.h"
#include "game/Qorv/MultiResourceUpdateSystem/ResourceUpgradePack.h"
#include "game/Qorv/MultiResourceUpdateSystem/UpgradePacksDataHolder.h"

namespace Qorv {

class UpgradePackLoader : public engine::Component {
  public:
    /// Remembers `upgrade` (a data asset) and creates the lines of `level` (clamped to the last level)
    /// under `parent`, each with its Cost set and Load(upgradeResource) called.
    void LoadUI(const UpgradePacksDataHolder& upgrade, int level);
    /// True when every created line can upgrade.
    bool CanUpgrade() const;
    /// Upgrade() on every line, in order.
    void Upgrade();
    /// ForceUpgrade() on every line.
    void CompleteResources();
    /// Destroys every created line and forgets them.
    void UnloadUI();
    bool IsReached() const { return true; }

    const UpgradePacksDataHolder* upgradeDataHolder = nullptr;
    /// Authored: where the lines go (the scene root when empty).
    engine::Ref<engine::GameObject> parent;
    std::vector<engine::Ref<ResourceUpgradePack>> loadUpgrades;
};

}  // namespace Qorv
