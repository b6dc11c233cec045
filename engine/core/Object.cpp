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
        if ((index >> kPageBits) >= t.pages.size()) t.pages.push_back(std::make_unique<Page>());
    }
    Page& page = *t.pages[index >> kPageBits];
    const uint32_t at = index & kPageMask;
    page.objects[at] = object;
    // Generations skip 0 so that a default-constructed id never resolves.
    if (++page.generations[at] == 0) page.generations[at] = 1;
    return {index, page.generations[at]};
}

void ObjectRegistry::Unregister(ObjectId id) {
    Table& t = TheTable();
    assert(id.index < t.count &&
           t.pages[id.index >> kPageBits]->generations[id.index & kPageMask] == id.generation &&
           "ObjectRegistry::Unregister of an id that is not live: an object was freed twice");
    t.pages[id.index >> kPageBits]->objects[id.index & kPageMask] = nullptr;
    t.free.push_back(id.index);
}

size_t ObjectRegistry::LiveCount() {
    const Table& t = TheTable();
    return t.count - t.free.size();
}

size_t ObjectRegistry::ReservedBytes() {
    const Table& t = TheTable();
    return t.pages.size() * sizeof(Page) + t.pages.capacity() * sizeof(void*) +
           t.free.capacity() * sizeof(uint32_t);
}

}  // namespace engine
