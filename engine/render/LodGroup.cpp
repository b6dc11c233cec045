/*
 * Stores the level thresholds in a fixed array and keeps the group in the scene's RenderRegistry
 * while it is enabled.
 */
#include "engine/render/LodGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

void LodGroup::SetLevels(std::span<const float> screenHeights) {
    if (screenHeights.size() > kMaxLevels) {
        Log::Warn("LodGroup on '{}' has {} levels; only the first {} are kept", gameObject().name(),
                  screenHeights.size(), kMaxLevels);
        screenHeights = screenHeights.first(kMaxLevels);
    }
    // A shorter list leaves old values behind it, which _levelCount hides from levels() and
    // LevelFor.
    std::copy(screenHeights.begin(), screenHeights.end(), _screenHeights.begin());
    _levelCount = static_cast<uint8_t>(screenHeights.size());
}

void LodGroup::OnEnable() {
    gameObject().scene().Service<RenderRegistry>().lodGroups.Add(*this, _slot);
}

void LodGroup::OnDisable() {
    gameObject().scene().Service<RenderRegistry>().lodGroups.Remove(_slot);
    // Otherwise drawnLevel() would keep reporting the last choice.
    _drawnLevel = kUnplaced;
}

}  // namespace engine
