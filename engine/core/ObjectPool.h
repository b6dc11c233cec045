#pragma once
// Where GameObjects, Components and routine frames live. Every object is carved from a page of objects of its
// size class instead of taking a heap block of its own: a zombie is two dozen of them, and separate blocks
// cost a malloc header each and scatter one zombie's parts (and a horde's transforms) over the heap, so
// the passes that walk them every frame wait on memory. A freed slot is the next one given out in its
// class, so a replacement zombie lands where the last one died. Pages are never handed back.
#include <cstddef>

namespace engine {

class ObjectPool {
  public:
    /// Sizes up to this are pooled; larger objects take a heap block as usual.
    static constexpr size_t kLargest = 1024;
    // Slots in 8-byte steps: no object of the engine or the game needs more alignment than that.
    static constexpr size_t kStep = 8;

    static void* Allocate(size_t size);
    /// `size` must be the size it was allocated with (what a sized delete passes).
    static void Release(void* object, size_t size) noexcept;

    struct Stats {
        size_t pages = 0;        // pages taken from the heap, all classes
        size_t pageBytes = 0;    // their bytes
        size_t liveObjects = 0;  // pooled objects handed out and not yet released
    };
    static Stats GetStats();
};

}  // namespace engine
