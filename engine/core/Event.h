#pragma once
// Multicast callbacks with identity, the way the game's "events" behave:
// - the same callback added twice is called twice;
// - Remove takes out the most recent occurrence of an equal callback (no-op when absent);
// - a raise calls the handlers registered when it began, so handlers may add or remove during it;
// - an exception thrown by a handler stops the raise (the handlers after it are not called).
// Identity: a bound member function compares by (object, member); a plain function by its address;
// a lambda wrapped in an Action gets a fresh identity that its copies share.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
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
        _target = reinterpret_cast<uintptr_t>(function);
        _invoke = [](const Action& a, Args... args) {
            reinterpret_cast<void (*)(Args...)>(a._target)(std::forward<Args>(args)...);
        };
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
            _target = detail::NextActionSerial();
            _invoke = [](const Action& a, Args... args) {
                (*std::launder(reinterpret_cast<C*>(const_cast<unsigned char*>(a._store))))(
                    std::forward<Args>(args)...);
            };
        } else {
            // Larger ones are shared by the copies; their address is the identity.
            auto held = std::make_shared<C>(std::forward<F>(callable));
            _target = reinterpret_cast<uintptr_t>(held.get());
            _held = std::move(held);
            _invoke = [](const Action& a, Args... args) {
                (*reinterpret_cast<C*>(a._target))(std::forward<Args>(args)...);
            };
        }
    }

    /// `object->method`; equal to every other Bind of the same object and member.
    template <class T>
    static Action Bind(T* object, void (T::*method)(Args...)) {
        Action a;
        a._target = reinterpret_cast<uintptr_t>(object);
        static_assert(sizeof(method) <= kStoreBytes, "member pointer larger than expected");
        std::memcpy(a._store, &method, sizeof(method));
        // The object and the member are the identity already; calling through them spares the closure
        // a general callable would put on the heap for every handler of every zombie.
        a._invoke = [](const Action& self, Args... args) {
            void (T::*member)(Args...) = nullptr;
            std::memcpy(&member, self._store, sizeof(member));
            (reinterpret_cast<T*>(self._target)->*member)(std::forward<Args>(args)...);
        };
        return a;
    }

    void operator()(Args... args) const {
        if (!_invoke) throw std::bad_function_call();
        _invoke(*this, std::forward<Args>(args)...);
    }
    explicit operator bool() const { return _invoke != nullptr; }
    bool operator==(const Action& other) const {
        return _target == other._target && std::memcmp(_store, other._store, kStoreBytes) == 0;
    }

  private:
    static constexpr size_t kStoreBytes = 16;
    // Identity is (target, store): the object and member of a Bind, a free function's address, or a
    // lambda's serial (kept inline) or shared address (kept on the heap).
    void (*_invoke)(const Action&, Args...) = nullptr;
    uintptr_t _target = 0;
    alignas(uintptr_t) unsigned char _store[kStoreBytes] = {};
    std::shared_ptr<void> _held;  // captures too large for the store
};

template <class... Args>
class Event {
  public:
    using Handler = Action<Args...>;

    void Add(Handler handler) { Writable().push_back(std::move(handler)); }
    /// Removes the most recently added handler equal to `handler`; nothing when there is none.
    void Remove(const Handler& handler) {
        const List& current = *_handlers;
        for (size_t i = current.size(); i-- > 0;) {
            if (current[i] == handler) {
                List& list = Writable();
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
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
        if (_handlers.use_count() == 1) {
            _handlers->clear();
        } else {
            _handlers = Empty();
        }
    }
    bool HasHandlers() const { return !_handlers->empty(); }
    size_t Count() const { return _handlers->size(); }

    /// Calls the handlers registered at this moment, in registration order.
    void Invoke(Args... args) const {
        // Holding the list is what makes a change during the raise copy it (see Writable).
        const std::shared_ptr<List> snapshot = _handlers;
        for (const Handler& h : *snapshot) h(args...);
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
    using List = std::vector<Handler>;
    // The list to change: the current one when nobody else holds it, else a copy of it. A raise holds
    // the list it walks (and so do copies of this event), so a change made meanwhile leaves that list
    // as it was; the common change, with no raise going on, costs no copy and no allocation, which
    // matters to events that every zombie joins and leaves (the car's destruction).
    List& Writable() {
        if (_handlers.use_count() != 1) _handlers = std::make_shared<List>(*_handlers);
        return *_handlers;
    }
    // Shared by every event without handlers, so an unused event allocates nothing. Never changed:
    // it is always held by more than one, so Writable copies it.
    static std::shared_ptr<List> Empty() {
        static const std::shared_ptr<List> empty = std::make_shared<List>();
        return empty;
    }
    std::shared_ptr<List> _handlers = Empty();
};

}  // namespace engine
