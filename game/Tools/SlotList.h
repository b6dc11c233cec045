#pragma once
// The members of a scene's single pass over many components of one kind: each member keeps its own
// place in the list (its slot), so that leaving is a swap with the last entry rather than a search. An
// entry whose component went without leaving reads empty and is dropped by EraseAt. A pass that keeps
// something of its own per member (`Data`) has it kept beside the member and moved with it.
#include <cstddef>
#include <vector>

#include "engine/core/Object.h"

struct NoSlotData {};

template <class T, int T::*Slot, class Data = NoSlotData>
class SlotList {
  public:
    void Add(T& member, Data data = {}) {
        int& slot = member.*Slot;
        if (slot >= 0) return;
        slot = static_cast<int>(_entries.size());
        _entries.push_back({engine::Ref<T>(member), data});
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
            if (T* moved = _entries[i].member.Get()) moved->*Slot = static_cast<int>(i);
        }
    }
    size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    T* operator[](size_t i) const { return _entries[i].member.Get(); }
    Data& data(size_t i) { return _entries[i].data; }

  private:
    struct Entry {
        engine::Ref<T> member;
        [[no_unique_address]] Data data;
    };
    std::vector<Entry> _entries;
};
