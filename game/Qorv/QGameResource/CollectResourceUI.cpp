/*
 * Copies a pickup's unsaved amount as text, so zeroing it afterwards leaves the line unchanged
 * until the next Load.
 */
#include "game/Qorv/QGameResource/CollectResourceUI.h"

#include <algorithm>

#include "engine/core/TextFormat.h"

void CollectResourceUI::Load(QGameResource& resource) {
    txtCounter = engine::Format("{0}", std::max(resource.UnsavedValue, 0.0f));
    txtName = resource.resourceName;
    icon = resource.icon;
    resource.UnsavedValue = 0.0f;
}
