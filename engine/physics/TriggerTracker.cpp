#include "engine/physics/TriggerTracker.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// A tree query costs about this many row scans per box it returns (it walks nodes and follows each leaf
// through Bullet's proxy and object to its row, all cold by the time physics runs); past that,
// reading the whole packed table front to back is cheaper. One pass serves every trigger at once, so
// the table is read once a step however many triggers it holds.
constexpr uint32_t kScanRowsPerTreeHit = 32;
constexpr size_t kMaskBits = 64;
constexpr size_t kLanes = 4;
// Per group of kLanes triggers: min x, y, z and max x, y, z of the exact boxes, then of the loose ones.
constexpr size_t kGroupFloats = 12 * kLanes;

// Without branches: a scan over thousands of rows, hit or miss at random, must not mispredict on each.
bool Overlaps(const Bounds& a, const Bounds& b) {
    return (a.min.x <= b.max.x) & (a.max.x >= b.min.x) & (a.min.y <= b.max.y) & (a.max.y >= b.min.y) &
           (a.min.z <= b.max.z) & (a.max.z >= b.min.z);
}

void PutBox(float* group, size_t lane, const Bounds& box, size_t first) {
    for (int axis = 0; axis < 3; ++axis) {
        group[(first + axis) * kLanes + lane] = box.min[axis];
        group[(first + 3 + axis) * kLanes + lane] = box.max[axis];
    }
}

}  // namespace

void TriggerTracker::CollectAll(std::span<const TriggerCandidate> rows) {
    const size_t triggers = _triggers.size();
    const size_t groups = (triggers + kLanes - 1) / kLanes;
    // Lanes past the last trigger hold an empty box (min above max), which meets nothing.
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const Bounds empty{Vec3(kInf), Vec3(-kInf)};
    _boxes.assign(groups * kGroupFloats, 0.0f);
    for (size_t i = 0; i < groups * kLanes; ++i) {
        float* group = &_boxes[(i / kLanes) * kGroupFloats];
        if (i < triggers) {
            const Bounds box = rows[_triggers[i]].bounds;
            PutBox(group, i % kLanes, box, 0);
            PutBox(group, i % kLanes, {box.min - Vec3(treeSlack), box.max + Vec3(treeSlack)}, 6);
        } else {
            PutBox(group, i % kLanes, empty, 0);
            PutBox(group, i % kLanes, empty, 6);
        }
    }
    _near.assign(groups * kLanes, 0);
    const auto count = static_cast<uint32_t>(rows.size());
    for (size_t g = 0; g < groups; ++g) {
        const float* box = &_boxes[g * kGroupFloats];
        uint32_t* near = &_near[g * kLanes];
        std::vector<uint32_t>* hits = &_triggerHits[g * kLanes];
#if defined(__SSE2__)
        // Four triggers side by side against each row; a vacant row's box is empty and meets nothing.
        __m128 b[12];
        for (int i = 0; i < 12; ++i) b[i] = _mm_loadu_ps(box + i * kLanes);
        __m128i nearCount = _mm_setzero_si128();
        for (uint32_t k = 0; k < count; ++k) {
            const Bounds& r = rows[k].bounds;
            const __m128 minX = _mm_set1_ps(r.min.x), minY = _mm_set1_ps(r.min.y),
                         minZ = _mm_set1_ps(r.min.z);
            const __m128 maxX = _mm_set1_ps(r.max.x), maxY = _mm_set1_ps(r.max.y),
                         maxZ = _mm_set1_ps(r.max.z);
            auto meets = [&](int at) {
                const __m128 x = _mm_and_ps(_mm_cmple_ps(minX, b[at + 3]), _mm_cmpge_ps(maxX, b[at]));
                const __m128 y = _mm_and_ps(_mm_cmple_ps(minY, b[at + 4]), _mm_cmpge_ps(maxY, b[at + 1]));
                const __m128 z = _mm_and_ps(_mm_cmple_ps(minZ, b[at + 5]), _mm_cmpge_ps(maxZ, b[at + 2]));
                return _mm_and_ps(_mm_and_ps(x, y), z);
            };
            // What the tree would return, its boxes being loose, is counted on the way for the next choice;
            // a loose box holds its exact one, so a row none of them meets meets no trigger.
            const __m128 loose = meets(6);
            nearCount = _mm_sub_epi32(nearCount, _mm_castps_si128(loose));
            if (_mm_movemask_ps(loose) == 0) continue;
            for (int mask = _mm_movemask_ps(meets(0)); mask != 0; mask &= mask - 1) {
                hits[std::countr_zero(static_cast<unsigned>(mask))].push_back(k);
            }
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(near), nearCount);
#else
        for (size_t lane = 0; lane < kLanes; ++lane) {
            Bounds exact;
            Bounds loose;
            for (int axis = 0; axis < 3; ++axis) {
                exact.min[axis] = box[axis * kLanes + lane];
                exact.max[axis] = box[(3 + axis) * kLanes + lane];
                loose.min[axis] = box[(6 + axis) * kLanes + lane];
                loose.max[axis] = box[(9 + axis) * kLanes + lane];
            }
            for (uint32_t k = 0; k < count; ++k) {
                near[lane] += Overlaps(rows[k].bounds, loose) ? 1 : 0;
                if (Overlaps(rows[k].bounds, exact)) hits[lane].push_back(k);
            }
        }
#endif
    }
    for (size_t i = 0; i < triggers; ++i) _lastHits[rows[_triggers[i]].slot] = _near[i];
}

void TriggerTracker::CollectFromTree(std::span<const TriggerCandidate> rows, uint32_t trigger,
                                     CandidateTree& tree) {
    const TriggerCandidate& t = rows[_triggers[trigger]];
    std::vector<uint32_t>& hits = _triggerHits[trigger];
    tree.Query(t.bounds, hits);
    // What the tree walk cost: its loose boxes return more than the exact ones keep.
    _lastHits[t.slot] = static_cast<uint32_t>(hits.size());
    // The tree knows nothing of the table's order.
    std::erase_if(hits, [&](uint32_t k) { return !Overlaps(rows[k].bounds, t.bounds); });
    std::sort(hits.begin(), hits.end());
}

void TriggerTracker::FindMovedPairs(std::span<const TriggerCandidate> rows,
                                    std::span<const WorldShape> shapes, std::span<const void* const> owners,
                                    CandidateTree& tree, std::vector<Pair>& pairs) {
    pairs.clear();
    _below.clear();
    _belowTriggers.clear();
    const auto count = static_cast<uint32_t>(rows.size());
    _triggers.clear();
    uint64_t treeCost = 0;
    for (uint32_t t = 0; t < count; ++t) {
        const TriggerCandidate& trigger = rows[t];
        if (!trigger.Is(TriggerCandidate::kTrigger) || trigger.Out()) continue;
        _triggers.push_back(t);
        if (_lastHits.size() <= trigger.slot) _lastHits.resize(trigger.slot + 1, 0);
        treeCost += uint64_t{_lastHits[trigger.slot]} * kScanRowsPerTreeHit;
    }
    if (_triggerHits.size() < _triggers.size() + kLanes) _triggerHits.resize(_triggers.size() + kLanes);
    for (std::vector<uint32_t>& hits : _triggerHits) hits.clear();
    // Triggers holding few colliders between them ask the tree; otherwise one pass serves them all.
    const bool scan = treeCost >= count;
    if (scan) CollectAll(rows);
    for (uint32_t i = 0; i < _triggers.size(); ++i) {
        const uint32_t t = _triggers[i];
        const TriggerCandidate& trigger = rows[t];
        const bool triggerMoved = trigger.Is(TriggerCandidate::kMoved);
        const void* owner = owners[t];
        const WorldShape& shape = shapes[t];
        if (!scan) CollectFromTree(rows, i, tree);
        for (const uint32_t k : _triggerHits[i]) {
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
