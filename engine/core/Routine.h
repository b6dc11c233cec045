#pragma once
// Routines are C++20 coroutines owned by the component that started them:
//
//   engine::Routine Blink() {
//       while (true) { Toggle(); co_await engine::WaitForSeconds(0.5f); }
//   }
//   _blink = StartCoroutine(Blink());
//
// The first step runs inside StartCoroutine. Waits are resumed by the Engine after every frame's
// Update (end-of-frame waits after rendering). Every wait resumes on a later frame than the one it was
// entered in, even when its condition already holds. Awaiting another Routine directly
// (`co_await Child();`) runs it at once and continues when it ends. A routine ends when it returns,
// when stopped by handle, when its component is destroyed, or when the component's object is
// deactivated. An exception escaping a routine is logged and ends that routine only.
#include <coroutine>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
struct RoutineTask;

/// Names a started routine; stays valid (reads as not running) after the routine ended.
struct RoutineHandle {
    uint64_t serial = 0;
    uint32_t slot = 0;  // where the scheduler keeps the routine while it runs
    explicit operator bool() const { return serial != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, Until, While, EndOfFrame, Routine };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0.0;
    uint64_t enteredFrame = 0;
    // Only condition waits have one, and every routine and every waiting frame holds a WaitState: kept
    // beside it, not inside.
    std::unique_ptr<std::function<bool()>> predicate;
    RoutineHandle other;
};

class [[nodiscard]] Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        // Frames come from the object pool's pages (see ObjectPool.h): routines start by the hundred a
        // second (knock-backs, bullets, damage numbers), and a frame of one size is soon needed again.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _h(std::exchange(other._h, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    /// Run `child` now, inside this routine, and continue when it ends.
    struct ChildAwaiter operator co_await() && noexcept;

    bool Valid() const { return static_cast<bool>(_h); }

  private:
    friend class RoutineScheduler;
    friend struct ChildAwaiter;
    explicit Routine(Handle h) : _h(h) {}
    Handle _h;
};

struct ChildAwaiter {
    Routine child;
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Routine::Handle parent) noexcept;
    void await_resume();
};

inline ChildAwaiter Routine::operator co_await() && noexcept {
    return ChildAwaiter{std::move(*this)};
}

/// Suspends the routine until the Engine's scheduler finds `state` satisfied.
struct WaitAwaiter {
    WaitState state;
    bool await_ready() noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() noexcept {}
};

/// Resume on the next frame.
WaitAwaiter NextFrame();
/// Resume once `seconds` of game time have passed (frozen while the time scale is 0).
WaitAwaiter WaitForSeconds(float seconds);
/// Resume once `seconds` of real time have passed, whatever the time scale.
WaitAwaiter WaitForSecondsRealtime(float seconds);
/// Resume on the first later frame on which `condition` holds (checked once per frame).
/// g++ 12 destroys temporaries of a co_await expression twice when they have a destructor: a lambda
/// written inside `co_await WaitUntil(...)` may capture only references, pointers and plain values
/// (`this`, `&x`, an int). Build a predicate that owns a string or a shared_ptr into a named
/// std::function first and pass that.
WaitAwaiter WaitUntil(std::function<bool()> condition);
/// Resume on the first later frame on which `condition` no longer holds (same capture rule as WaitUntil).
WaitAwaiter WaitWhile(std::function<bool()> condition);
/// Resume at the end of this frame, after rendering.
WaitAwaiter WaitForEndOfFrame();
/// Resume once the routine `other` has ended (at once on the next frame if it already has).
WaitAwaiter WaitForRoutine(RoutineHandle other);

struct RoutineTask {
    uint64_t serial = 0;  // 0 until the slot is first used
    uint32_t slot = 0;    // this task's index in the scheduler's slots
    ObjectId owner;
    Routine root;
    Routine::Handle leaf;
    WaitState wait;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
    // The other live routines of the same owner, so that stopping an owner's routines never walks
    // everybody's.
    RoutineTask* ownerPrev = nullptr;
    RoutineTask* ownerNext = nullptr;
};

class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Starts `routine` for `owner` and runs its first step now.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(ObjectId owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t RunningCount() const;
    size_t RunningCount(ObjectId owner) const;

    /// Frame step: resume every routine whose wait is over (all but end-of-frame waits).
    void ResumeFrame(uint64_t frame, double time, double unscaledTime);
    /// End-of-frame step: resume routines waiting for the end of the frame.
    void ResumeEndOfFrame(uint64_t frame);
    void StopEverything();

  private:
    friend struct WaitAwaiter;

    // A routine parked on a wait. Time and frame waits are judged from the entry alone; the task is
    // read only when it may be due. `serial` tells a stale entry (its routine ended, the slot reused).
    struct Parked {
        uint64_t serial;
        RoutineTask* task;
        WaitKind kind;
        double until;
        uint64_t enteredFrame;
    };

    void Park(RoutineTask& task);
    void Unlink(RoutineTask& task);
    void SortByStart(std::vector<Parked>& list);
    static bool Current(const Parked& entry) {
        return entry.task->serial == entry.serial && !entry.task->finished && !entry.task->stopRequested;
    }
    void Step(RoutineTask& task);
    void Finish(RoutineTask& task);
    /// The live task `handle` names, or nullptr once it has ended.
    RoutineTask* Find(RoutineHandle handle) const;
    static uint64_t OwnerKey(ObjectId id) { return (uint64_t{id.index} << 32) | id.generation; }

    struct Chain {
        RoutineTask* first = nullptr;
        RoutineTask* last = nullptr;
    };
    // Owner key -> chain, open addressing with linear probing: a map whose nodes were allocated one
    // per owner would allocate for every object that starts its first routine. Key 0 marks a free
    // entry (no object id has generation 0). A reference into it lasts until the next Get.
    class OwnerChains {
      public:
        Chain* Find(uint64_t key);
        const Chain* Find(uint64_t key) const { return const_cast<OwnerChains*>(this)->Find(key); }
        Chain& Get(uint64_t key);
        void Erase(uint64_t key);
        void Clear();

      private:
        struct Entry {
            uint64_t key = 0;
            Chain chain;
        };
        size_t Home(uint64_t key) const;
        void Grow();
        std::vector<Entry> _entries;
        size_t _count = 0;
    };

    std::deque<RoutineTask> _slots;  // stable addresses: promises and entries point into it
    std::vector<RoutineTask*> _freeSlots;
    OwnerChains _byOwner;             // each owner's live routines, in start order
    std::vector<Parked> _waiting;     // all but end-of-frame waits
    std::vector<Parked> _endOfFrame;  // end-of-frame waits
    std::vector<Parked> _resuming;    // the list a pass is walking
    std::vector<Parked> _scratch;
    size_t _staleWaiting = 0;  // entries of _waiting whose routine has ended, at most
    uint64_t _nextSerial = 0;
};

}  // namespace engine
