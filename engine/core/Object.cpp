/*
 * Issues and retires the slots behind object ids. Registration takes a freed index if there is
 * one, otherwise the next unused index, and raises the slot's generation, so ids from the slot's
 * earlier use stop matching. Unregistering only clears the pointer and queues the index for reuse.
 */
#include "engine/core/Object.h"

#include <cassert>

namespace engine {

ObjectId ObjectRegistry::Register(Object* object) {
    Table& t = TheTable();
    uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = t.count++;
        // Index 1023 is the last slot of page 0; index 1024 gives 1024 >> 10 = 1, so a second page
        // is added and existing slots stay put.
        if ((index >> kPageBits) >= t.pages.size()) t.pages.push_back(std::make_unique<Slot[]>(kPageSize));
    }
    Slot& slot = t.pages[index >> kPageBits][index & kPageMask];
    slot.object = object;
    // Generations skip 0 so that a default-constructed id never resolves.
    if (++slot.generation == 0) slot.generation = 1;
    return {index, slot.generation};
}

void ObjectRegistry::Unregister(ObjectId id) {
    Table& t = TheTable();
    assert(id.index < t.count &&
           t.pages[id.index >> kPageBits][id.index & kPageMask].generation == id.generation &&
           "ObjectRegistry::Unregister of an id that is not live: an object was freed twice");
    t.pages[id.index >> kPageBits][id.index & kPageMask].object = nullptr;
    t.free.push_back(id.index);
}

size_t ObjectRegistry::LiveCount() {
    const Table& t = TheTable();
    return t.count - t.free.size();
}

size_t ObjectRegistry::ReservedBytes() {
    const Table& t = TheTable();
    return t.pages.size() * kPageSize * sizeof(Slot) + t.pages.capacity() * sizeof(void*) +
           t.free.capacity() * sizeof(uint32_t);
}

}  // namespace engine
