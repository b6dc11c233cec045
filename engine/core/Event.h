#pragma once
// Multicast callbacks with identity, the way the game's "events" behave:
// - the same callback added twice is called twice;
// - Remove takes out the most recent occurrence of an equal callback (no-op when absent);
// - a raise calls the handlers registered when it began, so handlers may add or remove during it;
// - an exception thrown by a handler stops the raise (the handlers after it are not called).
// Identity: a bound member function compares by (object, member); a plain function by its address;
// a lambda wrapped in an Action gets a fresh identity that its copies share.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
inline uint64_t NextActionSerial() {
    static uint64_t next = 0;
    return ++next;
}
}  // namespace detail

template <class... Args>
class Action {
  public:
    Action() = default;

    /// A free function; equal to any other Action made from the same function.
    Action(void (*function)(Args...)) {
        if (!function) return;
        static constexpr Ops kOps{
            [](const Action& a, Args... args) {
                reinterpret_cast<void (*)(Args...)>(a._target)(std::forward<Args>(args)...);
            },
            false};
        _ops = &kOps;
        _target = reinterpret_cast<uintptr_t>(function);
    }

    /// Any other callable (typically a lambda): a fresh identity shared by copies of this Action.
    template <class F>
    requires(std::is_invocable_v<F&, Args...> && !std::is_convertible_v<F, void (*)(Args...)> &&
             !std::is_same_v<std::decay_t<F>, Action>) Action(F&& callable) {
        using C = std::decay_t<F>;
        if constexpr (sizeof(C) <= kStoreBytes && alignof(C) <= alignof(uintptr_t) &&
                      std::is_trivially_copyable_v<C> && std::is_trivially_destructible_v<C>) {
            // Small captures (`this`, a pointer or two) live in the Action itself, copied with it.
            ::new (static_cast<void*>(_store)) C(std::forward<F>(callable));
            static constexpr Ops kOps{
                [](const Action& a, Args... args) {
                    (*std::launder(reinterpret_cast<C*>(const_cast<unsigned char*>(a._store))))(
                        std::forward<Args>(args)...);
                },
                false};
            _ops = &kOps;
            _target = detail::NextActionSerial();
        } else {
            // Larger ones are shared by the copies; their address is the identity, and the store keeps
            // the pointer to them.
            HeldBase* held = new Held<C>(std::forward<F>(callable));
            static constexpr Ops kOps{
                [](const Action& a, Args... args) {
                    (static_cast<Held<C>*>(a.HeldPart())->callable)(std::forward<Args>(args)...);
                },
                true};
            _ops = &kOps;
            _target = reinterpret_cast<uintptr_t>(held);
            std::memcpy(_store, &held, sizeof held);
        }
    }

    Action(const Action& other) : _ops(other._ops), _target(other._target) {
        std::memcpy(_store, other._store, kStoreBytes);
        if (HeldBase* held = HeldPart()) ++held->refs;
    }
    Action(Action&& other) noexcept : _ops(std::exchange(other._ops, nullptr)), _target(other._target) {
        std::memcpy(_store, other._store, kStoreBytes);
    }
    Action& operator=(const Action& other) {
        if (this != &other) {
            if (HeldBase* held = other.HeldPart()) ++held->refs;
            Release();
            _ops = other._ops;
            _target = other._target;
            std::memcpy(_store, other._store, kStoreBytes);
        }
        return *this;
    }
    Action& operator=(Action&& other) noexcept {
        if (this != &other) {
            Release();
            _ops = std::exchange(other._ops, nullptr);
            _target = other._target;
            std::memcpy(_store, other._store, kStoreBytes);
        }
        return *this;
    }
    ~Action() { Release(); }

    /// `object->method`; equal to every other Bind of the same object and member.
    template <class T>
    static Action Bind(T* object, void (T::*method)(Args...)) {
        Action a;
        a._target = reinterpret_cast<uintptr_t>(object);
        static_assert(sizeof(method) <= kStoreBytes, "member pointer larger than expected");
        std::memcpy(a._store, &method, sizeof(method));
        // The object and the member are the identity already; calling through them spares the closure
        // a general callable would put on the heap for every handler of every zombie.
        static constexpr Ops kOps{
            [](const Action& self, Args... args) {
                void (T::*member)(Args...) = nullptr;
                std::memcpy(&member, self._store, sizeof(member));
                (reinterpret_cast<T*>(self._target)->*member)(std::forward<Args>(args)...);
            },
            false};
        a._ops = &kOps;
        return a;
    }

    void operator()(Args... args) const {
        if (!_ops) throw std::bad_function_call();
        _ops->invoke(*this, std::forward<Args>(args)...);
    }
    explicit operator bool() const { return _ops != nullptr; }
    bool operator==(const Action& other) const {
        return _target == other._target && std::memcmp(_store, other._store, kStoreBytes) == 0;
    }

  private:
    static constexpr size_t kStoreBytes = 16;
    // How an Action of one kind is called, and whether its store holds a shared capture: one pointer to a
    // table per kind keeps every Action (and so every handler of every event) at 32 bytes.
    struct Ops {
        void (*invoke)(const Action&, Args...);
        bool held;
    };
    // A capture too large for the store, counted by the copies that share it (all on the game thread).
    // One pointer rather than a shared_ptr's two: every handler of every event is an Action.
    struct HeldBase {
        uint32_t refs = 1;
        void (*destroy)(HeldBase*) = nullptr;
    };
    template <class C>
    struct Held : HeldBase {
        template <class F>
        explicit Held(F&& f) : callable(std::forward<F>(f)) {
            this->destroy = [](HeldBase* self) { delete static_cast<Held*>(self); };
        }
        C callable;
    };
    HeldBase* HeldPart() const {
        if (!_ops || !_ops->held) return nullptr;
        HeldBase* held;
        std::memcpy(&held, _store, sizeof held);
        return held;
    }
    void Release() {
        if (HeldBase* held = HeldPart(); held && --held->refs == 0) held->destroy(held);
        _ops = nullptr;
    }

    // Identity is (target, store): the object and member of a Bind, a free function's address, or a
    // lambda's serial (its capture kept inline) or shared address (kept on the heap).
    const Ops* _ops = nullptr;
    uintptr_t _target = 0;
    alignas(uintptr_t) unsigned char _store[kStoreBytes] = {};
};

template <class... Args>
class Event {
  public:
    using Handler = Action<Args...>;

    Event() = default;
    // Copies share the handler list until either changes it.
    Event(const Event& other) : _list(other._list) { Hold(_list); }
    Event(Event&& other) noexcept : _list(std::exchange(other._list, nullptr)) {}
    Event& operator=(const Event& other) {
        Hold(other._list);
        Drop(_list);
        _list = other._list;
        return *this;
    }
    Event& operator=(Event&& other) noexcept {
        if (this != &other) {
            Drop(_list);
            _list = std::exchange(other._list, nullptr);
        }
        return *this;
    }
    ~Event() { Drop(_list); }

    void Add(Handler handler) {
        const uint32_t n = Count32();
        Block* list = Writable(n + 1);
        ::new (static_cast<void*>(list->At(n))) Handler(std::move(handler));
        ++list->size;
    }
    /// Removes the most recently added handler equal to `handler`; nothing when there is none.
    void Remove(const Handler& handler) {
        for (uint32_t i = Count32(); i-- > 0;) {
            if (*_list->At(i) == handler) {
                if (Count32() == 1) {
                    // The last handler takes the list with it (a raise walking it keeps its own hold):
                    // a zombie's one-off events (its health and damage, loaded once) hold nothing after.
                    Drop(_list);
                    _list = nullptr;
                    return;
                }
                Block* list = Writable(Count32());
                for (uint32_t j = i; j + 1 < list->size; ++j) *list->At(j) = std::move(*list->At(j + 1));
                list->At(list->size - 1)->~Handler();
                --list->size;
                return;
            }
        }
    }
    template <class T>
    void Add(T* object, void (T::*method)(Args...)) {
        Add(Handler::Bind(object, method));
    }
    template <class T>
    void Remove(T* object, void (T::*method)(Args...)) {
        Remove(Handler::Bind(object, method));
    }

    void Clear() {
        if (_list && _list->refs == 1) {
            for (uint32_t i = 0; i < _list->size; ++i) _list->At(i)->~Handler();
            _list->size = 0;
        } else {
            Drop(_list);
            _list = nullptr;
        }
    }
    bool HasHandlers() const { return Count32() != 0; }
    size_t Count() const { return Count32(); }

    /// Calls the handlers registered at this moment, in registration order.
    void Invoke(Args... args) const {
        if (!_list) return;
        // Holding the list is what makes a change during the raise copy it (see Writable); the raise
        // lets go of it even when a handler throws, and even when the event itself is gone by then.
        struct Snapshot {
            Block* list;
            ~Snapshot() { Drop(list); }
        } const held{_list};
        Hold(held.list);
        for (uint32_t i = 0; i < held.list->size; ++i) (*held.list->At(i))(args...);
    }

    Event& operator+=(Handler h) {
        Add(std::move(h));
        return *this;
    }
    Event& operator-=(const Handler& h) {
        Remove(h);
        return *this;
    }

  private:
    // The count, capacity and handlers in one heap block, shared by the raises walking it and by copies
    // of the event: a horde's zombies each keep a handful of events with a handler or two, and a
    // separately allocated list header, counter and array was three blocks for each. No block at all
    // while there is no handler.
    // Eight bytes of header: a list of one handler fits the heap's 48-byte blocks. The sizes are 16 bits;
    // Writable refuses to grow a list past that.
    struct Block {
        uint32_t refs;
        uint16_t size;
        uint16_t capacity;
        Handler* At(uint32_t i) {
            return std::launder(
                       reinterpret_cast<Handler*>(reinterpret_cast<unsigned char*>(this) + kHandlersAt)) +
                   i;
        }
    };
    static constexpr size_t kHandlersAt =
        (sizeof(Block) + alignof(Handler) - 1) / alignof(Handler) * alignof(Handler);

    uint32_t Count32() const { return _list ? _list->size : 0; }

    static Block* Allocate(uint32_t capacity) {
        void* raw = ::operator new(kHandlersAt + sizeof(Handler) * capacity);
        return ::new (raw) Block{1, 0, static_cast<uint16_t>(capacity)};
    }
    static constexpr uint32_t kMostHandlers = UINT16_MAX;
    static void Hold(Block* list) {
        if (list) ++list->refs;
    }
    static void Drop(Block* list) {
        if (!list || --list->refs != 0) return;
        for (uint32_t i = 0; i < list->size; ++i) list->At(i)->~Handler();
        ::operator delete(list);
    }

    // The list to change, with room for `needed` handlers: the current one when nobody else holds it and
    // it has the room, else a copy. A raise holds the list it walks (and so do copies of this event), so
    // a change made meanwhile leaves that list as it was; the common change, with no raise going on,
    // costs no copy. Small lists grow by one, so a zombie's few handlers take no spare room; long ones
    // (every zombie joining the car's events) by half again, so joining stays cheap.
    Block* Writable(uint32_t needed) {
        if (_list && _list->refs == 1 && _list->capacity >= needed) return _list;
        if (needed > kMostHandlers) throw std::length_error("an event holds at most 65535 handlers");
        uint32_t capacity = _list ? _list->capacity : 0;
        if (capacity < needed)
            capacity = std::min(kMostHandlers,
                                std::max(needed, capacity < 4 ? capacity + 1 : capacity + capacity / 2));
        Block* copy = Allocate(capacity);
        if (_list) {
            const bool shared = _list->refs != 1;
            for (uint32_t i = 0; i < _list->size; ++i) {
                if (shared) {
                    ::new (static_cast<void*>(copy->At(i))) Handler(*_list->At(i));
                } else {
                    ::new (static_cast<void*>(copy->At(i))) Handler(std::move(*_list->At(i)));
                }
            }
            copy->size = _list->size;
        }
        Drop(_list);
        _list = copy;
        return copy;
    }

    Block* _list = nullptr;
};

}  // namespace engine
