#pragma once
// The "collected this level" line of a pickup resource. The texts and icon it would show are plain members
// until the UI toolkit provides widgets.
#include <string>

#include "engine/core/Core.h"
#include "game/Qorv/QGameResource/QGameResource.h"

class CollectResourceUI : public engine::Component {
  public:
    /// Shows what was picked up (a negative amount as 0), the name and the icon, then sets UnsavedValue to 0.
    void Load(QGameResource& resource);

    std::string icon;
    std::string txtCounter;
    std::string txtName;
};
