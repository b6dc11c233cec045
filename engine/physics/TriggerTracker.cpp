#include "engine/physics/TriggerTracker.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// A shape spanning more cells than this is cheaper to test against every partner directly.
constexpr int64_t kMaxCellsPerTrigger = 256;
constexpr uint32_t kNoStamp = std::numeric_limits<uint32_t>::max();

uint64_t CellKey(int32_t x, int32_t z) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(z);
}

uint64_t Hash(uint64_t key) {
    return key * 0x9E3779B97F4A7C15ull;
}

int32_t CellOf(float v, float inverseCell) {
    constexpr float kLimit = 1.0e9f;
    return static_cast<int32_t>(std::floor(std::clamp(v * inverseCell, -kLimit, kLimit)));
}

}  // namespace

void TriggerTracker::SetCellSize(float size) {
    assert(size > 0.0f && "TriggerTracker::SetCellSize: the cell size must be positive");
    _cellSize = size;
    _inverseCell = 1.0f / size;
}

TriggerTracker::CellRange TriggerTracker::RangeOf(const Bounds& b) const {
    return {CellOf(b.min.x, _inverseCell), CellOf(b.min.z, _inverseCell), CellOf(b.max.x, _inverseCell),
            CellOf(b.max.z, _inverseCell)};
}

void TriggerTracker::BuildGrid(std::span<const TriggerCandidate> candidates) {
    _entries.clear();
    _oversized.clear();
    for (uint32_t t : _triggers) {
        const CellRange r = RangeOf(candidates[t].bounds);
        const int64_t cells = (int64_t{r.x1} - r.x0 + 1) * (int64_t{r.z1} - r.z0 + 1);
        if (cells > kMaxCellsPerTrigger) {
            _oversized.push_back(t);
            continue;
        }
        for (int32_t x = r.x0; x <= r.x1; ++x) {
            for (int32_t z = r.z0; z <= r.z1; ++z) _entries.push_back({CellKey(x, z), t});
        }
    }
    // Entries of a cell sit together, in candidate order, so lookups yield triggers deterministically.
    std::sort(_entries.begin(), _entries.end(), [](const Entry& a, const Entry& b) {
        return a.cell != b.cell ? a.cell < b.cell : a.trigger < b.trigger;
    });
    const size_t wanted = std::bit_ceil(std::max<size_t>(16, _entries.size() * 2));
    _slots.assign(wanted, Slot{});
    _slotMask = wanted - 1;
    for (uint32_t i = 0; i < _entries.size();) {
        uint32_t j = i;
        while (j < _entries.size() && _entries[j].cell == _entries[i].cell) ++j;
        uint64_t s = Hash(_entries[i].cell) & _slotMask;
        while (_slots[s].begin != _slots[s].end) s = (s + 1) & _slotMask;
        _slots[s] = {_entries[i].cell, i, j};
        i = j;
    }
}

const TriggerTracker::Slot* TriggerTracker::Find(uint64_t cell) const {
    uint64_t s = Hash(cell) & _slotMask;
    while (_slots[s].begin != _slots[s].end) {
        if (_slots[s].cell == cell) return &_slots[s];
        s = (s + 1) & _slotMask;
    }
    return nullptr;
}

void TriggerTracker::TestPair(std::span<const TriggerCandidate> candidates, uint32_t self, uint32_t trigger,
                              std::vector<std::pair<uint32_t, uint32_t>>& pairs) {
    if (trigger == self || _stamp[trigger] == self) return;
    _stamp[trigger] = self;
    const TriggerCandidate& a = candidates[self];
    const TriggerCandidate& b = candidates[trigger];
    // Two triggers find each other from both sides; keep the pair once.
    if (a.isTrigger && self > trigger) return;
    if (a.owner == b.owner) return;
    if (!a.bounds.Intersects(b.bounds) || !ShapesOverlap(a.shape, b.shape)) return;
    if (a.sequence < b.sequence) {
        pairs.emplace_back(self, trigger);
    } else {
        pairs.emplace_back(trigger, self);
    }
}

void TriggerTracker::FindPairs(std::span<const TriggerCandidate> candidates,
                               std::vector<std::pair<uint32_t, uint32_t>>& pairs) {
    pairs.clear();
    _triggers.clear();
    for (uint32_t i = 0; i < candidates.size(); ++i) {
        if (candidates[i].isTrigger && !candidates[i].excluded) _triggers.push_back(i);
    }
    if (_triggers.empty()) return;
    BuildGrid(candidates);
    _stamp.assign(candidates.size(), kNoStamp);

    for (uint32_t i = 0; i < candidates.size(); ++i) {
        const TriggerCandidate& c = candidates[i];
        if (c.excluded) continue;
        for (uint32_t t : _oversized) TestPair(candidates, i, t, pairs);
        if (_entries.empty()) continue;
        const CellRange r = RangeOf(c.bounds);
        if ((int64_t{r.x1} - r.x0 + 1) * (int64_t{r.z1} - r.z0 + 1) > kMaxCellsPerTrigger) {
            // A collider larger than the grid's reach (the ground, a district volume) meets every trigger.
            for (uint32_t t : _triggers) TestPair(candidates, i, t, pairs);
            continue;
        }
        for (int32_t x = r.x0; x <= r.x1; ++x) {
            for (int32_t z = r.z0; z <= r.z1; ++z) {
                const Slot* slot = Find(CellKey(x, z));
                if (!slot) continue;
                for (uint32_t e = slot->begin; e < slot->end; ++e)
                    TestPair(candidates, i, _entries[e].trigger, pairs);
            }
        }
    }
    std::sort(pairs.begin(), pairs.end(), [&](const auto& p, const auto& q) {
        const uint64_t pa = candidates[p.first].sequence;
        const uint64_t qa = candidates[q.first].sequence;
        if (pa != qa) return pa < qa;
        return candidates[p.second].sequence < candidates[q.second].sequence;
    });
}

}  // namespace engine
