#pragma once
// Random picks and random order for spawners, weapons and hostage kinds. Every element gets a fresh key
// from the simulation stream and the sequence is sorted by key, so a run with a seed picks the same.
#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <vector>

#include "engine/core/Random.h"

namespace Fernwick {

class EnumerableExtension {
  public:
    /// `source` in a random order (one key drawn per element).
    template <class T>
    static std::vector<T> Shuffle(std::vector<T> source) {
        engine::ShuffleByKeys(source, engine::Random::Sim());
        return source;
    }

    /// One uniformly random element. An empty sequence has nothing to pick: std::invalid_argument.
    template <class T>
    static T PickRandom(const std::vector<T>& source) {
        if (source.empty()) {
            throw std::invalid_argument("EnumerableExtension::PickRandom: the sequence is empty");
        }
        return Shuffle(source).front();
    }

    /// The first `count` elements of a random order (all of them, shuffled, when there are fewer).
    template <class T>
    static std::vector<T> PickRandom(const std::vector<T>& source, int count) {
        std::vector<T> order = Shuffle(source);
        const size_t keep = std::min(order.size(), static_cast<size_t>(std::max(count, 0)));
        order.erase(order.begin() + static_cast<std::ptrdiff_t>(keep), order.end());
        return order;
    }
};

}  // namespace Fernwick
