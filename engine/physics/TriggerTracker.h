#pragma once
// Finds which colliders touch a trigger, every fixed step. Triggers (few: weapon ranges, zones) go into
// a uniform grid over the ground plane (X, Z); every collider looks up the cells under its bounds and
// runs the exact shape test against the triggers found there. Cost grows with the number of colliders,
// not with colliders × triggers, and nothing is kept between steps that could go stale.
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
};

class TriggerTracker {
  public:
    static constexpr float kDefaultCellSize = 8.0f;

    /// Side of a grid cell in world units; about the size of a typical trigger works best.
    void SetCellSize(float size);
    float cellSize() const { return _cellSize; }

    /// Writes to `pairs` the index pairs (into `candidates`) of every touching pair in which at least one
    /// is a trigger, each pair once, lower sequence first, sorted by (first, second) sequence.
    void FindPairs(std::span<const TriggerCandidate> candidates,
                   std::vector<std::pair<uint32_t, uint32_t>>& pairs);

  private:
    struct CellRange {
        int32_t x0, z0, x1, z1;
    };
    struct Entry {
        uint64_t cell;
        uint32_t trigger;
    };
    struct Slot {
        uint64_t cell = 0;
        uint32_t begin = 0;
        uint32_t end = 0;  // begin == end: empty slot
    };

    CellRange RangeOf(const Bounds& b) const;
    void BuildGrid(std::span<const TriggerCandidate> candidates);
    const Slot* Find(uint64_t cell) const;
    void TestPair(std::span<const TriggerCandidate> candidates, uint32_t self, uint32_t trigger,
                  std::vector<std::pair<uint32_t, uint32_t>>& pairs);

    float _cellSize = kDefaultCellSize;
    float _inverseCell = 1.0f / kDefaultCellSize;
    std::vector<uint32_t> _triggers;
    std::vector<uint32_t> _oversized;  // triggers too large for the grid: tested against everyone
    std::vector<Entry> _entries;
    std::vector<Slot> _slots;
    uint64_t _slotMask = 0;
    std::vector<uint32_t> _stamp;  // per candidate: the last collider that tested it
};

}  // namespace engine
