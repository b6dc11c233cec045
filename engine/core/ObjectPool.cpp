#include "engine/core/ObjectPool.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <sanitizer/asan_interface.h>
#include <vector>

namespace engine {

namespace {

// Small pages keep what a class holds in reserve small: a scene has a few dozen classes in use, and a
// page per class that is only partly filled is what pooling costs over exact blocks.
constexpr size_t kPageBytes = 4096;
constexpr size_t kMinSlotsPerPage = 4;
constexpr size_t kClasses = ObjectPool::kLargest / ObjectPool::kStep;

size_t ClassOf(size_t size) {
    return size == 0 ? 0 : (size - 1) / ObjectPool::kStep;
}

// One size class: freed slots first (most recently freed first, still warm), then the untouched rest of
// the newest page. The game thread is the only one that makes or frees objects, so there is no lock.
struct SizeClass {
    struct Free {
        Free* next;
    };
    Free* free = nullptr;
    char* next = nullptr;  // the newest page's next untouched slot
    char* end = nullptr;
};

class Pools {
  public:
    void* Take(size_t size) {
        const size_t c = ClassOf(size);
        const size_t slot = (c + 1) * ObjectPool::kStep;
        SizeClass& sc = _classes[c];
        void* out;
        if (sc.free) {
            out = sc.free;
            ASAN_UNPOISON_MEMORY_REGION(out, slot);
            sc.free = sc.free->next;
        } else {
            if (sc.next == sc.end) NewPage(sc, slot);
            out = sc.next;
            sc.next += slot;
            ASAN_UNPOISON_MEMORY_REGION(out, slot);
        }
        ++_live;
        return out;
    }

    void Give(void* object, size_t size) {
        const size_t c = ClassOf(size);
        const size_t slot = (c + 1) * ObjectPool::kStep;
        SizeClass& sc = _classes[c];
        auto* block = static_cast<SizeClass::Free*>(object);
        block->next = sc.free;
        sc.free = block;
        --_live;
        // An object used after it was freed reads poisoned memory, as freed heap memory would. The link
        // stays readable: the leak checker follows the free list only through unpoisoned words.
        ASAN_POISON_MEMORY_REGION(reinterpret_cast<char*>(block) + sizeof(SizeClass::Free),
                                  slot - sizeof(SizeClass::Free));
    }

    ObjectPool::Stats Stats() const {
        ObjectPool::Stats s;
        s.pages = _pages.size();
        s.pageBytes = _pageBytes;
        s.liveObjects = _live;
        return s;
    }

  private:
    void NewPage(SizeClass& sc, size_t slot) {
        const size_t bytes = std::max(kPageBytes, slot * kMinSlotsPerPage) / slot * slot;
        char* page = static_cast<char*>(::operator new(bytes));
        _pages.push_back(page);
        _pageBytes += bytes;
        sc.next = page;
        sc.end = page + bytes;
        ASAN_POISON_MEMORY_REGION(page, bytes);
    }

    std::array<SizeClass, kClasses> _classes{};
    std::vector<char*> _pages;  // keeps every page reachable for the leak checker
    size_t _pageBytes = 0;
    size_t _live = 0;
};

// Never destroyed: objects held by statics may be freed while statics are torn down.
Pools& ThePools() {
    static Pools* const pools = new Pools;
    return *pools;
}

}  // namespace

void* ObjectPool::Allocate(size_t size) {
    if (size > kLargest) return ::operator new(size);
    return ThePools().Take(size);
}

void ObjectPool::Release(void* object, size_t size) noexcept {
    if (!object) return;
    if (size > kLargest) {
        ::operator delete(object);
        return;
    }
    ThePools().Give(object, size);
}

ObjectPool::Stats ObjectPool::GetStats() {
    return ThePools().Stats();
}

}  // namespace engine
