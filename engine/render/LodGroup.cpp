#include "engine/render/LodGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

namespace {
constexpr size_t kMaxLevels = 32;  // a renderer keeps its levels as bits of one word
}

void LodGroup::SetLevels(std::vector<Level> levels) {
    Unlink();
    if (levels.size() > kMaxLevels) {
        Log::Warn("LodGroup on '{}' has {} levels; only the first {} are kept", gameObject().name(),
                  levels.size(), kMaxLevels);
        levels.resize(kMaxLevels);
    }
    _levels = std::move(levels);
    for (size_t i = 0; i < _levels.size(); ++i) {
        for (const Ref<MeshRenderer>& ref : _levels[i].renderers) {
            if (MeshRenderer* r = ref.Get()) {
                r->_lodGroup = Ref<LodGroup>(*this);
                r->_lodLevels |= 1u << i;
            }
        }
    }
}

int LodGroup::LevelFor(float screenHeight) const {
    for (size_t i = 0; i < _levels.size(); ++i) {
        if (screenHeight >= _levels[i].screenHeight) return static_cast<int>(i);
    }
    return kHidden;
}

void LodGroup::Unlink() {
    for (const Level& level : _levels) {
        for (const Ref<MeshRenderer>& ref : level.renderers) {
            if (MeshRenderer* r = ref.Get(); r && r->_lodGroup.Id() == Id()) {
                r->_lodGroup.Reset();
                r->_lodLevels = 0;
            }
        }
    }
}

void LodGroup::OnEnable() {
    gameObject().scene().Service<RenderRegistry>().lodGroups.Add(*this, _slot);
}

void LodGroup::OnDisable() {
    gameObject().scene().Service<RenderRegistry>().lodGroups.Remove(_slot);
    _drawnLevel = kUnplaced;
}

void LodGroup::OnDestroy() {
    Unlink();
}

}  // namespace engine
