#pragma once
// Scatters pickup items over authored placeholder objects when the level first runs, in stacks: each stack
// starts on a random placeholder and fills the placeholders nearest to it.
#include <vector>

#include "engine/core/Core.h"

/// One kind of pickup to scatter.
struct ResourceSpawnPack {
    /// The item template.
    engine::Prefab mineable;
    /// Items per stack; at least 1.
    int countPerStack = 1;
    /// How many items in all: drawn from [min, max) (max excluded).
    struct Range {
        int min = 0;
        int max = 0;
    } totalCount;
};

class ResourceLoader : public engine::Component {
  public:
    /// Authored: the placeholder objects; each one used is replaced by an item and destroyed.
    std::vector<engine::Ref<engine::GameObject>> _currentMineables;
    std::vector<ResourceSpawnPack> resourceSpawnPacks;

  protected:
    void Start() override;

  private:
    void SpawnPack(const ResourceSpawnPack& pack);
    /// A copy of the template on the placeholder (no rotation, under its parent); the placeholder goes.
    void Place(const ResourceSpawnPack& pack, engine::GameObject& placeholder);
    /// Index of the listed placeholder nearest to `point`, or -1 when the list is empty.
    int NearestTo(engine::Vec3 point) const;
    /// A random listed placeholder, or nullptr (with an error line) when the list is empty.
    engine::GameObject* RandomPlaceholder(const ResourceSpawnPack& pack) const;
};
