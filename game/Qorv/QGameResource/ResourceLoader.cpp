/*
 * Replaces placeholders with items, pack after pack, with all packs drawing on the one
 * _currentMineables list, so an early pack can leave fewer places for a later one. SpawnPack
 * splits a random total into full stacks and a remainder, picks spots through RandomPlaceholder
 * and NearestTo, and fills them through Place. A pack ends early when no spot is found, and the
 * next pack is still tried.
 */
#include "game/Qorv/QGameResource/ResourceLoader.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Random.h"

void ResourceLoader::Start() {
    // The random draw counts list entries, and an empty one would come back as nullptr and end the
    // pack, so empty references go first.
    std::erase_if(_currentMineables, [](const engine::Ref<engine::GameObject>& p) { return p.IsEmpty(); });
    for (const ResourceSpawnPack& pack : resourceSpawnPacks) SpawnPack(pack);
}

void ResourceLoader::SpawnPack(const ResourceSpawnPack& pack) {
    const int total = engine::Random::Sim().Range(pack.totalCount.min, pack.totalCount.max);
    // A count below 1 is raised to 1, as the divisions below need a divisor above 0. With a total
    // of 7 and 3 per stack there are 2 stacks and a leftover of 1.
    const int perStack = std::max(pack.countPerStack, 1);
    const int stacks = total / perStack;
    const int leftover = total % perStack;

    // Placed placeholders are destroyed at the end of the frame, so they still tell their position here.
    // The stack's first placeholder stays listed, so the nearest one to it is itself: the second item of a
    // stack lands on the same spot as the first.
    auto placeNearest = [&](engine::Vec3 point) {
        const int index = NearestTo(point);
        if (index < 0) {
            engine::Log::Error("ResourceLoader '{}': no placeholder left for '{}'", gameObject().name(),
                               pack.mineable.name);
            return false;
        }
        engine::GameObject* placeholder = _currentMineables[static_cast<size_t>(index)].Get();
        // The entry leaves the list before the next search, which therefore finds the next nearest
        // placeholder.
        _currentMineables.erase(_currentMineables.begin() + index);
        if (placeholder) Place(pack, *placeholder);
        return true;
    };

    for (int s = 0; s < stacks; ++s) {
        engine::GameObject* first = RandomPlaceholder(pack);
        if (!first) return;
        // The position is taken once, so the stack gathers around its first item instead of
        // drifting from item to item.
        const engine::Vec3 origin = first->transform().position();
        Place(pack, *first);
        for (int i = 1; i < perStack; ++i) {
            if (!placeNearest(origin)) return;
        }
    }
    if (leftover == 0) return;
    engine::GameObject* first = RandomPlaceholder(pack);
    if (!first) return;
    Place(pack, *first);
    for (int i = 1; i < leftover; ++i) {
        if (!placeNearest(engine::Vec3(0.0f))) return;
    }
}

void ResourceLoader::Place(const ResourceSpawnPack& pack, engine::GameObject& placeholder) {
    engine::Instantiate(pack.mineable, placeholder.transform().position(),
                        engine::Quat(1.0f, 0.0f, 0.0f, 0.0f), placeholder.transform().parent());
    engine::Destroy(placeholder);
}

int ResourceLoader::NearestTo(engine::Vec3 point) const {
    int best = -1;
    float bestDistance = 0.0f;
    for (size_t i = 0; i < _currentMineables.size(); ++i) {
        const engine::GameObject* p = _currentMineables[i].Get();
        if (!p) continue;
        const float d = glm::distance(p->transform().position(), point);
        // The first usable entry is taken whatever its distance; on a tie the earlier entry stays.
        if (best < 0 || d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

engine::GameObject* ResourceLoader::RandomPlaceholder(const ResourceSpawnPack& pack) const {
    if (_currentMineables.empty()) {
        engine::Log::Error("ResourceLoader '{}': no placeholder left for '{}'", gameObject().name(),
                           pack.mineable.name);
        return nullptr;
    }
    const int index = engine::Random::Sim().Range(0, static_cast<int>(_currentMineables.size()));
    return _currentMineables[static_cast<size_t>(index)].Get();
}
