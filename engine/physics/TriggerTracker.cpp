#include "engine/physics/TriggerTracker.h"

#include <algorithm>
#include <bit>
#include <iterator>

namespace engine {

namespace {

// A tree query costs about this many row scans per box it returns (it walks nodes and follows each leaf
// through Bullet's proxy and object to its row, all cold by the time physics runs); past that,
// reading the whole packed table front to back is cheaper.
constexpr uint32_t kScanRowsPerTreeHit = 32;
constexpr size_t kMaskBits = 64;

// Without branches: a scan over thousands of rows, hit or miss at random, must not mispredict on each.
bool Overlaps(const Bounds& a, const Bounds& b) {
    return (a.min.x <= b.max.x) & (a.max.x >= b.min.x) & (a.min.y <= b.max.y) & (a.max.y >= b.min.y) &
           (a.min.z <= b.max.z) & (a.max.z >= b.min.z);
}

}  // namespace

void TriggerTracker::Collect(std::span<const TriggerCandidate> rows, uint32_t trigger, CandidateTree& tree) {
    const TriggerCandidate& t = rows[trigger];
    if (_lastHits.size() <= t.slot) _lastHits.resize(t.slot + 1, 0);
    const Bounds box = t.bounds;
    const auto count = static_cast<uint32_t>(rows.size());
    if (_lastHits[t.slot] * kScanRowsPerTreeHit >= count) {
        // Rows in table order; a vacant row's box is empty and meets nothing. What the tree would
        // return, its boxes being loose, is counted on the way for the next choice.
        const Bounds loose{box.min - Vec3(treeSlack), box.max + Vec3(treeSlack)};
        _hits.resize(count);
        uint32_t found = 0;
        uint32_t near = 0;
        for (uint32_t k = 0; k < count; ++k) {
            _hits[found] = k;
            found += Overlaps(rows[k].bounds, box) ? 1 : 0;
            near += Overlaps(rows[k].bounds, loose) ? 1 : 0;
        }
        _hits.resize(found);
        _lastHits[t.slot] = near;
        return;
    }
    _hits.clear();
    tree.Query(box, _hits);
    // What the tree walk cost: its loose boxes return more than the exact ones keep.
    _lastHits[t.slot] = static_cast<uint32_t>(_hits.size());
    // The tree knows nothing of the table's order.
    std::erase_if(_hits, [&](uint32_t k) { return !Overlaps(rows[k].bounds, box); });
    std::sort(_hits.begin(), _hits.end());
}

void TriggerTracker::FindMovedPairs(std::span<const TriggerCandidate> rows,
                                    std::span<const WorldShape> shapes, std::span<const void* const> owners,
                                    CandidateTree& tree, std::vector<Pair>& pairs) {
    pairs.clear();
    _below.clear();
    _belowTriggers.clear();
    const auto count = static_cast<uint32_t>(rows.size());
    for (uint32_t t = 0; t < count; ++t) {
        const TriggerCandidate& trigger = rows[t];
        if (!trigger.Is(TriggerCandidate::kTrigger) || trigger.Out()) continue;
        const bool triggerMoved = trigger.Is(TriggerCandidate::kMoved);
        const void* owner = owners[t];
        const WorldShape& shape = shapes[t];
        Collect(rows, t, tree);
        for (const uint32_t k : _hits) {
            const TriggerCandidate& other = rows[k];
            if (k == t || other.Out() || (!triggerMoved && !other.Is(TriggerCandidate::kMoved))) continue;
            // Two triggers find each other; the one earlier in the table tests the pair.
            const bool otherIsTrigger = other.Is(TriggerCandidate::kTrigger);
            if (otherIsTrigger && k < t) continue;
            if (owners[k] == owner) continue;
            // The shape test sees the pair in one fixed order (the plain collider, or the trigger earlier
            // in the table, first), so a pair on the edge gets one answer however it was found.
            const bool touching =
                otherIsTrigger ? ShapesOverlap(shape, shapes[k]) : ShapesOverlap(shapes[k], shape);
            if (!touching) continue;
            // This trigger's pairs with later rows come in order and after every earlier trigger's;
            // those with earlier rows (colliders older than the trigger) are put in place below.
            if (k > t) {
                pairs.push_back({t, k});
                continue;
            }
            if (_belowTriggers.empty() || _belowTriggers.back() != t) _belowTriggers.push_back(t);
            _below.push_back({k, static_cast<uint32_t>(_belowTriggers.size() - 1)});
        }
    }
    if (_below.empty()) return;
    // The pairs of colliders older than their trigger go by the older row first, then by trigger. With
    // few such triggers a bit per trigger (in table order) on each row puts them in that order in one
    // pass over the rows; many (not seen in a level) take a sort.
    if (_belowTriggers.size() <= kMaskBits) {
        _rowMasks.resize(count, 0);
        for (const auto& [k, bit] : _below) _rowMasks[k] |= uint64_t{1} << bit;
        _below.clear();
        for (uint32_t k = 0; k < count; ++k) {
            for (uint64_t mask = _rowMasks[k]; mask != 0; mask &= mask - 1) {
                _below.push_back({k, _belowTriggers[static_cast<size_t>(std::countr_zero(mask))]});
            }
            _rowMasks[k] = 0;
        }
    } else {
        for (auto& [k, bit] : _below) bit = _belowTriggers[bit];
        std::sort(_below.begin(), _below.end());
    }
    _merged.clear();
    std::merge(pairs.begin(), pairs.end(), _below.begin(), _below.end(), std::back_inserter(_merged));
    pairs.swap(_merged);
}

}  // namespace engine
