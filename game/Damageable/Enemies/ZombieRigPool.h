#pragma once
// Limbs let go by zombies out of sight, kept per kind for the next zombie that comes into view: a horde
// walking in and out of the picture would otherwise build and destroy the same handful of objects
// every few frames. A kept rig is inactive and parentless; up to kKeptPerKind are kept per kind, the
// rest are destroyed. The scene's ZombieGaits keeps the pool (a service made while the horde's frame
// hooks run would upset them).
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace zombie_rig {
struct RigKind;
}

class ZombieRigPool {
  public:
    static constexpr size_t kKeptPerKind = 32;

    /// A kept rig of `kind`, still inactive and parentless, or nullptr when none is kept.
    engine::GameObject* Take(const zombie_rig::RigKind& kind);
    /// Keeps `rig` (a living zombie's limbs of `kind`) for the next zombie: deactivated and unparented
    /// at once, or destroyed when enough are kept.
    void Give(const zombie_rig::RigKind& kind, engine::GameObject& rig);
    size_t kept(const zombie_rig::RigKind& kind) const;

  private:
    std::unordered_map<const zombie_rig::RigKind*, std::vector<engine::Ref<engine::GameObject>>> _kept;
};
