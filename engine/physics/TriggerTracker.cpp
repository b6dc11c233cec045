#include "engine/physics/TriggerTracker.h"

#include <algorithm>

namespace engine {

void TriggerTracker::FindMovedPairs(std::span<const TriggerCandidate> candidates, CandidateTree& tree,
                                    std::vector<Pair>& pairs) {
    pairs.clear();
    _found.clear();
    for (uint32_t t = 0; t < candidates.size(); ++t) {
        const TriggerCandidate& trigger = candidates[t];
        if (!trigger.isTrigger || trigger.excluded) continue;
        _hits.clear();
        tree.Query(trigger.bounds, _hits);
        for (const uint32_t k : _hits) {
            const TriggerCandidate& other = candidates[k];
            if (k == t || other.excluded || (!trigger.moved && !other.moved)) continue;
            // Two triggers find each other; the one earlier in the table tests the pair.
            if (other.isTrigger && k < t) continue;
            if (other.owner == trigger.owner || !other.bounds.Intersects(trigger.bounds)) continue;
            // The shape test sees the pair in one fixed order (the plain collider, or the trigger earlier
            // in the table, first), so a pair on the edge gets one answer however it was found.
            const bool touching = other.isTrigger ? ShapesOverlap(trigger.shape, other.shape)
                                                  : ShapesOverlap(other.shape, trigger.shape);
            if (!touching) continue;
            if (trigger.sequence < other.sequence) {
                _found.push_back({trigger.sequence, other.sequence, {t, k}});
            } else {
                _found.push_back({other.sequence, trigger.sequence, {k, t}});
            }
        }
    }
    std::sort(_found.begin(), _found.end(), [](const Found& a, const Found& b) {
        return a.first != b.first ? a.first < b.first : a.second < b.second;
    });
    pairs.reserve(_found.size());
    for (const Found& f : _found) pairs.push_back(f.pair);
}

}  // namespace engine
