#include "engine/core/Object.h"

#include <cassert>

namespace engine {

std::vector<ObjectRegistry::Slot>& ObjectRegistry::Slots() {
    static std::vector<Slot> slots;
    return slots;
}

std::vector<uint32_t>& ObjectRegistry::FreeList() {
    static std::vector<uint32_t> free;
    return free;
}

ObjectId ObjectRegistry::Register(Object* object) {
    auto& slots = Slots();
    auto& free = FreeList();
    uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.push_back({nullptr, 0});
    }
    Slot& slot = slots[index];
    slot.object = object;
    // Generations skip 0 so that a default-constructed id never resolves.
    if (++slot.generation == 0) slot.generation = 1;
    return {index, slot.generation};
}

void ObjectRegistry::Unregister(ObjectId id) {
    auto& slots = Slots();
    assert(id.index < slots.size() && slots[id.index].generation == id.generation &&
           "ObjectRegistry::Unregister of an id that is not live: an object was freed twice");
    slots[id.index].object = nullptr;
    FreeList().push_back(id.index);
}

Object* ObjectRegistry::Resolve(ObjectId id) {
    if (!id) return nullptr;
    const auto& slots = Slots();
    if (id.index >= slots.size()) return nullptr;
    const Slot& slot = slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

size_t ObjectRegistry::LiveCount() {
    return Slots().size() - FreeList().size();
}

}  // namespace engine
