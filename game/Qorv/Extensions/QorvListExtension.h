#pragma once
// List access with the index clamped into the list, for tables whose last entry repeats forever
// (experience thresholds, step ladders) and for drawing cards out of a pool.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace Qorv {

class QorvListExtension {
  public:
    /// The element at `index` clamped to [0, size - 1]; the list is unchanged. The reference lives as long
    /// as the list is not resized. An empty list logs "List is empty" and throws std::out_of_range.
    template <class T>
    static const T& CRead(const std::vector<T>& list, int index) {
        return list[ClampedIndex(list.size(), index, "CRead")];
    }
    template <class T>
    static T& CRead(std::vector<T>& list, int index) {
        return list[ClampedIndex(list.size(), index, "CRead")];
    }

    /// Removes and returns the element at `index` clamped to [0, size - 1]. An empty list logs
    /// "List is empty" and throws std::out_of_range.
    template <class T>
    static T CPick(std::vector<T>& list, int index) {
        const size_t at = ClampedIndex(list.size(), index, "CPick");
        T picked = std::move(list[at]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
        return picked;
    }

  private:
    static size_t ClampedIndex(size_t size, int index, const char* what) {
        if (size == 0) {
            engine::Log::Error("List is empty");
            // Nothing to hand back: the caller's table is missing its entries, which is an authoring fault.
            throw std::out_of_range(std::string("QorvListExtension::") + what +
                                    " on an empty list: author at least one entry");
        }
        if (index < 0) return 0;
        return std::min(static_cast<size_t>(index), size - 1);
    }
};

}  // namespace Qorv
