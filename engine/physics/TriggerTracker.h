#pragma once
// Finds which colliders touch a trigger, every fixed step. Triggers are few (weapon ranges, flanks,
// zones) but a dense horde puts thousands of colliders inside them, all moving every step, so the
// search reads one packed table kept in creation order: while the triggers hold many candidates between
// them, one pass straight through it tests every row against all of their boxes at once; while they
// hold few, each asks the world's box tree. Either way the hits come out in table order, so the pairs
// are produced sorted without sorting them all. A pair of colliders of which
// neither moved since the last step touches exactly as it did, so only pairs with a moved side are
// tested: a standing level costs nothing, a walking horde costs what the triggers around it hold.
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/physics/Shapes.h"

namespace engine {

/// One collider's row in the table, as the pair search reads it.
struct TriggerCandidate {
    enum Flag : uint8_t {
        kTrigger = 1,
        kExcluded = 2,  // leaving (destroyed this frame): pairs with nothing
        kMoved = 4,     // shape, flags or place in the table changed since the pairs were last found
        kVacant = 8,    // the collider left the table; the row goes at the next compaction
    };
    Bounds bounds;
    // The collider's handle in the world: a row moves as the table changes, a slot does not.
    uint32_t slot = 0;
    uint8_t flags = kMoved;

    bool Is(Flag f) const { return (flags & f) != 0; }
    /// Pairs with nothing: gone or going.
    bool Out() const { return (flags & (kExcluded | kVacant)) != 0; }
};

/// Where the candidates are: the rows of every candidate whose box may overlap a given box, in any order.
class CandidateTree {
  public:
    virtual void Query(const Bounds& box, std::vector<uint32_t>& rows) = 0;

  protected:
    ~CandidateTree() = default;
};

class TriggerTracker {
  public:
    using Pair = std::pair<uint32_t, uint32_t>;
    /// How much larger than a collider its box in the tree may be.
    float treeSlack = 0.0f;

    /// Writes to `pairs` the row pairs of every touching pair in which at least one is a trigger and at
    /// least one moved, each pair once, lower row first, sorted. `rows` are in creation order; `shapes`
    /// and `owners` stand beside them (colliders with the same owner never pair). Pairs of two
    /// unmoved candidates are the caller's from the last step.
    void FindMovedPairs(std::span<const TriggerCandidate> rows, std::span<const WorldShape> shapes,
                        std::span<const void* const> owners, CandidateTree& tree, std::vector<Pair>& pairs);

  private:
    // The hits of every trigger from one pass over the table, each trigger's in table order.
    void CollectAll(std::span<const TriggerCandidate> rows);
    void CollectFromTree(std::span<const TriggerCandidate> rows, uint32_t trigger, CandidateTree& tree);

    // Rows of the live triggers, in table order, and each one's hits this step.
    std::vector<uint32_t> _triggers;
    std::vector<std::vector<uint32_t>> _triggerHits;
    // The triggers' boxes, exact and loose, four at a time side by side for the pass.
    std::vector<float> _boxes;
    std::vector<uint32_t> _near;
    // Pairs whose trigger is the later row: (row, the trigger's place in _belowTriggers) until sorted.
    std::vector<Pair> _below;
    std::vector<uint32_t> _belowTriggers;
    std::vector<uint64_t> _rowMasks;
    std::vector<Pair> _merged;
    // Box hits of each trigger (by slot) at its last search: the choice between scan and tree.
    std::vector<uint32_t> _lastHits;
};

}  // namespace engine
