#pragma once
// One resource line of a multi-resource upgrade; specialisations decide how it pays. The text and icon it
// would show are plain members until the UI toolkit provides widgets.
#include <cstdint>
#include <string>

#include "engine/core/Core.h"

namespace Qorv {

class ResourceUpgradePack : public engine::Component {
  public:
    virtual bool CanUpgrade() const { return true; }
    virtual void Upgrade() {}
    /// Shows the amount the player has of this resource.
    virtual void Load(float gameResource) { (void)gameResource; }
    /// Completes the line without paying.
    virtual void ForceUpgrade() {}

    std::string icon;
    std::string txtValue;
    int32_t Cost = 0;
};

}  // namespace Qorv
