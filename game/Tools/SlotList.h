#pragma once
// The members of a scene's single pass over many components of one kind: each member keeps its own
// place in the list (its slot), so that leaving is a swap with the last entry rather than a search. An
// entry whose component went without leaving reads empty and is dropped by EraseAt.
#include <cstddef>
#include <vector>

#include "engine/core/Object.h"

template <class T, int T::*Slot>
class SlotList {
  public:
    void Add(T& member) {
        int& slot = member.*Slot;
        if (slot >= 0) return;
        slot = static_cast<int>(_entries.size());
        _entries.emplace_back(member);
    }
    /// Takes the member at `slot` out (and sets `slot` to -1); nothing for a slot outside the list.
    void Remove(int& slot) {
        if (slot < 0 || static_cast<size_t>(slot) >= _entries.size()) return;
        EraseAt(static_cast<size_t>(slot));
        slot = -1;
    }
    /// Moves the last entry into place i and tells its (live) member where it now is.
    void EraseAt(size_t i) {
        _entries[i] = _entries.back();
        _entries.pop_back();
        if (i < _entries.size()) {
            if (T* moved = _entries[i].Get()) moved->*Slot = static_cast<int>(i);
        }
    }
    size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    T* operator[](size_t i) const { return _entries[i].Get(); }

  private:
    std::vector<engine::Ref<T>> _entries;
};
