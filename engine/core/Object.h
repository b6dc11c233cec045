#pragma once
// Identity for everything that can be destroyed. Every GameObject and Component gets a slot in one
// registry; a Ref holds (slot, generation) and resolves to nullptr once the object is gone, so a stale
// reference is a clean "gone", never a dangling pointer.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/ObjectPool.h"

namespace engine {

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 is never issued: a default ObjectId is empty
    bool operator==(const ObjectId&) const = default;
    explicit operator bool() const { return generation != 0; }
};

class Object;

/// Slot table shared by the whole process (there is one game thread).
class ObjectRegistry {
  public:
    static ObjectId Register(Object* object);
    static void Unregister(ObjectId id);
    /// The live object with this id, or nullptr once it was destroyed.
    static Object* Resolve(ObjectId id) {
        const Table& t = TheTable();
        if (!id || id.index >= t.count) return nullptr;
        const Slot& slot = t.pages[id.index >> kPageBits][id.index & kPageMask];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
    static size_t LiveCount();
    /// Bytes the table holds (its pages, the page list and the free list), for memory breakdowns.
    static size_t ReservedBytes();

  private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 0;
    };
    // Fixed-size pages rather than one growing array: growing by doubling left up to half of the table
    // unused after a horde spawned, and moving it copied every slot.
    static constexpr uint32_t kPageBits = 10;
    static constexpr uint32_t kPageSize = 1u << kPageBits;
    static constexpr uint32_t kPageMask = kPageSize - 1;
    struct Table {
        std::vector<std::unique_ptr<Slot[]>> pages;
        uint32_t count = 0;  // slots issued so far, free or not
        std::vector<uint32_t> free;
    };
    // Never destroyed: objects held by statics unregister while statics are torn down.
    static Table& TheTable() {
        static Table* const table = new Table;
        return *table;
    }
};

class Object {
  public:
    Object() : _id(ObjectRegistry::Register(this)) {}
    virtual ~Object() { ObjectRegistry::Unregister(_id); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Objects come from the object pool (see ObjectPool.h); the sized delete is what tells it the class.
    static void* operator new(std::size_t size) { return ObjectPool::Allocate(size); }
    static void operator delete(void* object, std::size_t size) noexcept {
        ObjectPool::Release(object, size);
    }

    ObjectId Id() const { return _id; }
    /// True from Destroy() until the object is removed at the end of the frame.
    bool IsDestroyRequested() const { return _destroyRequested; }

  protected:
    friend class Engine;
    friend class Scene;
    friend class Component;
    friend class GameObject;
    bool _destroyRequested : 1 = false;

  private:
    // Lifecycle flags of a Component (and `_dead` of a GameObject), kept in the bytes before the id that
    // would otherwise be padding: every component of a horde is eight bytes smaller for it. Only the
    // Component and GameObject they belong to, and the Scene and Engine that drive them, touch them.
    bool _enabled : 1 = true;
    bool _awoken : 1 = false;
    bool _started : 1 = false;
    bool _enabledCalled : 1 = false;
    bool _wantsUpdate : 1 = true;
    bool _wantsFixedUpdate : 1 = true;
    bool _wantsLateUpdate : 1 = true;
    bool _inBatch : 1 = false;      // waiting in an open construction batch
    bool _scheduled : 1 = false;    // merged into the scene's schedule
    bool _startQueued : 1 = false;  // listed among the scene's components still to start
    // Destruction callbacks ran; freed at the end of this frame (a GameObject's too).
    bool _dead : 1 = false;
    // A Component's execution order, in the two bytes left between the flags and the id: with it here a
    // component's own fields start right after the id, and every component of a horde is eight bytes
    // smaller. Only Component reads it.
    int16_t _executionOrder = 0;

    ObjectId _id;
};

/// Weak reference to a GameObject, Component or anything derived from Object.
/// Reads as empty once the object has been removed (at the end of the frame it was destroyed in).
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _id(object ? object->Id() : ObjectId{}) {}
    Ref(T& object) : _id(object.Id()) {}
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : _id(other.Id()) {}

    /// The object, or nullptr when it is gone (or was never set).
    T* Get() const { return static_cast<T*>(ObjectRegistry::Resolve(_id)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsEmpty() const { return Get() == nullptr; }
    ObjectId Id() const { return _id; }
    void Reset() { _id = {}; }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

  private:
    ObjectId _id;
};

}  // namespace engine
