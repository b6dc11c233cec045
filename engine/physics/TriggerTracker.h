#pragma once
// Finds which colliders touch a trigger, every fixed step, by asking the world's box tree around each
// trigger (triggers are few: weapon ranges, flanks, zones) and running the exact shape test on what it
// returns. A pair of colliders of which neither moved since the last step touches exactly as it did, so
// only pairs with a moved side are tested: a standing level costs nothing, a walking horde costs what
// the triggers around it hold.
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/physics/Shapes.h"

namespace engine {

/// One collider as the tracker sees it.
struct TriggerCandidate {
    WorldShape shape;
    Bounds bounds;
    uint64_t sequence = 0;
    const void* owner = nullptr;  // colliders with the same owner never pair
    bool isTrigger = false;
    bool excluded = false;  // leaving (destroyed this frame): pairs with nothing
    /// Shape, flags or place in the table changed since the pairs were last found.
    bool moved = true;
};

/// Where the candidates are: every candidate whose box may overlap a given box.
class CandidateTree {
  public:
    virtual void Query(const Bounds& box, std::vector<uint32_t>& indices) = 0;

  protected:
    ~CandidateTree() = default;
};

class TriggerTracker {
  public:
    using Pair = std::pair<uint32_t, uint32_t>;

    /// Writes to `pairs` the index pairs (into `candidates`) of every touching pair in which at least one
    /// is a trigger and at least one moved, each pair once, lower sequence first, sorted by (first,
    /// second) sequence. Pairs of two unmoved candidates are the caller's from the last step.
    void FindMovedPairs(std::span<const TriggerCandidate> candidates, CandidateTree& tree,
                        std::vector<Pair>& pairs);

  private:
    struct Found {
        uint64_t first;   // lower sequence
        uint64_t second;  // higher sequence
        Pair pair;
    };

    std::vector<uint32_t> _hits;
    std::vector<Found> _found;
};

}  // namespace engine
