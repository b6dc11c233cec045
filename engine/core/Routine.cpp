/*
 * Runs coroutines on behalf of components, one step at a time. Start runs a routine up to its
 * first wait; the wait's awaiter stores the condition in the task and parks an entry, and
 * ResumeFrame or ResumeEndOfFrame later steps the task again once that condition holds. A task
 * remembers its innermost suspended frame, so nested routines resume where they stopped. Tasks
 * live in reused slots, are told apart by serial numbers, and are chained per owner so that all
 * routines of one component can be stopped together. Ending a task leaves its parked entry behind,
 * to be dropped by a later pass.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <cassert>
#include <new>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"

namespace engine {

// ---- Coroutine plumbing -----------------------------------------------------------------------------

namespace {
// Frames share the object pool's pages: routines start by the hundred a second (knock-backs, bullets,
// damage numbers), a frame of one size is soon needed again, and a horde's long-lived routines (one
// per zombie) then cost no heap header each. Rounded to 16 bytes, the alignment a frame is built for.
size_t FrameSlot(size_t size) {
    // A 100-byte frame takes 115 / 16 * 16 = 112 bytes. Allocation and release must round alike,
    // or the pool would return the block to another size class.
    return (size + 15) / 16 * 16;
}
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    return ObjectPool::Allocate(FrameSlot(size));
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    ObjectPool::Release(frame, FrameSlot(size));
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        // Inline child finished: its parent continues right away, in the same step.
        if (p.task) p.task->leaf = Handle::from_address(p.continuation.address());
        return p.continuation;
    }
    // A root frame has no parent, so control returns to the resume() call in Step, which then
    // finds the routine done.
    return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // Assigning an empty Routine therefore destroys the frame held here; Finish relies on
        // that.
        if (_h) _h.destroy();
        _h = std::exchange(other._h, {});
    }
    return *this;
}

Routine::~Routine() {
    if (_h) _h.destroy();
}

std::coroutine_handle<> ChildAwaiter::await_suspend(Routine::Handle parent) noexcept {
    if (!child._h) return parent;  // an empty Routine finishes at once
    Routine::promise_type& cp = child._h.promise();
    // The child joins its parent's task and becomes the leaf, so a wait inside it parks the whole
    // task and the next Step resumes the child directly. The child's first part runs at once,
    // without a trip through the scheduler.
    cp.task = parent.promise().task;
    cp.continuation = parent;
    if (cp.task) cp.task->leaf = child._h;
    return child._h;
}

void ChildAwaiter::await_resume() {
    // A child's exception surfaces at the parent's co_await. If no parent catches it, it climbs to
    // the root, where Step logs it.
    if (child._h && child._h.promise().exception) std::rethrow_exception(child._h.promise().exception);
}

void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
    RoutineTask* task = h.promise().task;
    assert(task && "co_await on a wait outside a started routine: start it with StartCoroutine");
    task->wait = std::move(state);
    Engine& engine = Engine::Current();
    // Must be set before Park, which copies the frame number, kind and deadline into the list
    // entry.
    task->wait.enteredFrame = engine.time().frameCount;
    task->leaf = h;
    engine.routines().Park(*task);
}

WaitAwaiter NextFrame() {
    return WaitAwaiter{WaitState{WaitKind::NextFrame, 0.0, 0, {}, {}}};
}

WaitAwaiter WaitForSeconds(float seconds) {
    // The deadline is fixed when this is called, not when it is awaited: at time 10 with 2.5
    // seconds it is 12.5. Zero or negative seconds still wait for a later frame, as ResumeFrame
    // never resumes a wait in the frame it began.
    return WaitAwaiter{WaitState{WaitKind::GameSeconds, Engine::Current().time().time + seconds, 0, {}, {}}};
}

WaitAwaiter WaitForSecondsRealtime(float seconds) {
    // Measured on the unscaled clock, otherwise like WaitForSeconds.
    return WaitAwaiter{
        WaitState{WaitKind::RealSeconds, Engine::Current().time().unscaledTime + seconds, 0, {}, {}}};
}

WaitAwaiter WaitUntil(std::function<bool()> condition) {
    // The condition is first tested in a later frame, even if it already holds now.
    return WaitAwaiter{WaitState{
        WaitKind::Until, 0.0, 0, std::make_unique<std::function<bool()>>(std::move(condition)), {}}};
}

WaitAwaiter WaitWhile(std::function<bool()> condition) {
    return WaitAwaiter{WaitState{
        WaitKind::While, 0.0, 0, std::make_unique<std::function<bool()>>(std::move(condition)), {}}};
}

WaitAwaiter WaitForEndOfFrame() {
    // Parked in a list of its own, and may resume in the very frame it was awaited in.
    return WaitAwaiter{WaitState{WaitKind::EndOfFrame, 0.0, 0, {}, {}}};
}

WaitAwaiter WaitForRoutine(RoutineHandle other) {
    // An empty or ended handle does not count as running, so the wait is over in the next frame.
    return WaitAwaiter{WaitState{WaitKind::Routine, 0.0, 0, {}, other}};
}

// ---- Scheduler --------------------------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() {
    StopEverything();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine._h) return {};
    RoutineTask* slot = nullptr;
    if (!_freeSlots.empty()) {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        // Chains, promises and parked entries keep pointers to tasks, so growing _slots must not
        // move the existing ones.
        slot = &_slots.emplace_back();
        slot->slot = static_cast<uint32_t>(_slots.size() - 1);
    }
    RoutineTask& task = *slot;
    task.serial = ++_nextSerial;
    task.owner = owner.Id();
    task.root = std::move(routine);
    task.leaf = task.root._h;
    task.wait = {};
    task.running = task.stopRequested = task.finished = false;
    task.root._h.promise().task = &task;
    Chain& chain = _byOwner.Get(OwnerKey(task.owner));
    // Appended at the end, which keeps each owner's chain in start order.
    task.ownerPrev = chain.last;
    task.ownerNext = nullptr;
    if (chain.last) {
        chain.last->ownerNext = &task;
    } else {
        chain.first = &task;
    }
    chain.last = &task;
    // Taken before the first step, which may already end the routine and free its slot for
    // another. The caller can thus receive a handle that no longer runs.
    const RoutineHandle handle{task.serial, task.slot};
    Step(task);
    return handle;
}

void RoutineScheduler::Park(RoutineTask& task) {
    // The entry copies what a time check needs, so most passes over waiting routines need not
    // touch the task itself.
    const Parked entry{task.serial, &task, task.wait.kind, task.wait.until, task.wait.enteredFrame};
    (task.wait.kind == WaitKind::EndOfFrame ? _endOfFrame : _waiting).push_back(entry);
}

void RoutineScheduler::Step(RoutineTask& task) {
    task.running = true;
    // The previous wait is over; an awaiter fills in a new one if the routine suspends again.
    task.wait = {};
    task.leaf.resume();
    task.running = false;
    if (task.root._h.done()) {
        if (auto e = task.root._h.promise().exception) {
            std::string what = "unknown exception";
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& ex) {
                what = ex.what();
            } catch (...) {
            }
            // The routine may have outlived its owner, in which case the log shows "?" as the
            // name.
            auto* owner = static_cast<Component*>(ObjectRegistry::Resolve(task.owner));
            Log::Error("Routine of '{}' ended with an exception: {}", owner ? owner->name() : "?", what);
        }
        Finish(task);
    } else if (task.stopRequested) {
        Finish(task);
    }
}

void RoutineScheduler::Unlink(RoutineTask& task) {
    const uint64_t key = OwnerKey(task.owner);
    Chain* found = _byOwner.Find(key);
    if (!found) return;
    Chain& chain = *found;
    if (task.ownerPrev) {
        task.ownerPrev->ownerNext = task.ownerNext;
    } else {
        chain.first = task.ownerNext;
    }
    if (task.ownerNext) {
        task.ownerNext->ownerPrev = task.ownerPrev;
    } else {
        chain.last = task.ownerPrev;
    }
    task.ownerPrev = task.ownerNext = nullptr;
    // A chain that runs empty leaves the table, so owners without routines take no entry.
    if (!chain.first) _byOwner.Erase(key);
}

void RoutineScheduler::Finish(RoutineTask& task) {
    if (task.finished) return;
    // Set first because destroying the frame below runs destructors that may call Stop or StopAll
    // again. For the same reason the task is unlinked before the frame goes, and the slot is freed
    // last, so that a routine started by such a destructor cannot take it.
    task.finished = true;
    // Only entries in the _waiting list are counted, since the end-of-frame list is emptied and
    // checked in full on each pass.
    if (task.wait.kind != WaitKind::None && task.wait.kind != WaitKind::EndOfFrame) ++_staleWaiting;
    Unlink(task);
    // Destroying the root frame destroys the frames of inline children it is awaiting.
    task.root = Routine();
    task.leaf = {};
    task.wait = {};
    // Entries still naming this slot are told apart by their serial once it is reused.
    _freeSlots.push_back(&task);
}

RoutineTask* RoutineScheduler::Find(RoutineHandle handle) const {
    if (!handle || handle.slot >= _slots.size()) return nullptr;
    const RoutineTask& task = _slots[handle.slot];
    // A slot is reused with a fresh serial, so a handle of an ended routine never finds its successor.
    if (task.serial != handle.serial || task.finished) return nullptr;
    return const_cast<RoutineTask*>(&task);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    RoutineTask* found = Find(handle);
    if (!found) return;
    RoutineTask& task = *found;
    if (task.running) {
        // A frame that is executing cannot be destroyed, so Step ends it once control comes back.
        task.stopRequested = true;  // finished when it next suspends
    } else {
        Finish(task);
    }
}

void RoutineScheduler::StopAll(ObjectId owner) {
    // From the chain's start each time: ending a routine runs destructors that may end or start others.
    const uint64_t key = OwnerKey(owner);
    for (;;) {
        const Chain* chain = _byOwner.Find(key);
        if (!chain) return;
        RoutineTask* task = chain->first;
        // Running routines are only flagged and stay in the chain. With A running and B and C
        // parked, the first round flags A and ends B, the second ends C, and the third finds only
        // A and returns.
        while (task && task->running) {
            task->stopRequested = true;
            task = task->ownerNext;
        }
        if (!task) return;
        Finish(*task);
    }
}

void RoutineScheduler::StopEverything() {
    // The size is read again on each turn, as destructors run by Finish may start further
    // routines.
    for (size_t i = 0; i < _slots.size(); ++i) {
        if (_slots[i].serial != 0) Finish(_slots[i]);
    }
    _waiting.clear();
    _endOfFrame.clear();
    _resuming.clear();
    _byOwner.Clear();
    _freeSlots.clear();
    _slots.clear();
    _staleWaiting = 0;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const RoutineTask* task = Find(handle);
    // A routine asked to stop counts as ended at once, also for those waiting on it.
    return task && !task->stopRequested;
}

size_t RoutineScheduler::RunningCount() const {
    return static_cast<size_t>(std::count_if(_slots.begin(), _slots.end(), [](const RoutineTask& t) {
        // Ended tasks keep their slot and serial, so they have to be filtered out here.
        return t.serial != 0 && !t.finished && !t.stopRequested;
    }));
}

size_t RoutineScheduler::RunningCount(ObjectId owner) const {
    const Chain* chain = _byOwner.Find(OwnerKey(owner));
    if (!chain) return 0;
    size_t count = 0;
    for (const RoutineTask* t = chain->first; t; t = t->ownerNext) count += t->stopRequested ? 0 : 1;
    return count;
}

size_t RoutineScheduler::OwnerChains::Home(uint64_t key) const {
    // The mask works as a modulo because the table size is a power of two: 64 at first, then
    // doubled.
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (_entries.size() - 1);
}

RoutineScheduler::Chain* RoutineScheduler::OwnerChains::Find(uint64_t key) {
    if (_entries.empty()) return nullptr;
    // Linear probing from the home position, wrapping at the end. Key 0 marks an empty entry, so
    // no owner may have that key. Get keeps at least half of the table empty, which guarantees
    // that the search ends.
    for (size_t i = Home(key);; i = (i + 1) & (_entries.size() - 1)) {
        if (_entries[i].key == key) return &_entries[i].chain;
        if (_entries[i].key == 0) return nullptr;
    }
}

RoutineScheduler::Chain& RoutineScheduler::OwnerChains::Get(uint64_t key) {
    if (Chain* found = Find(key)) return *found;
    // With 64 entries the 32nd key still fits, while the 33rd gives 66 > 64 and doubles the table.
    // Growing or erasing moves entries, so a returned reference must not be kept across either.
    if ((_count + 1) * 2 > _entries.size()) Grow();
    size_t i = Home(key);
    while (_entries[i].key != 0) i = (i + 1) & (_entries.size() - 1);
    _entries[i] = Entry{key, Chain{}};
    ++_count;
    return _entries[i].chain;
}

void RoutineScheduler::OwnerChains::Erase(uint64_t key) {
    if (_entries.empty()) return;
    const size_t mask = _entries.size() - 1;
    size_t hole = Home(key);
    while (_entries[hole].key != key) {
        if (_entries[hole].key == 0) return;
        hole = (hole + 1) & mask;
    }
    // Close the gap: an entry after it moves back into it unless its home lies between the gap and it.
    for (size_t next = (hole + 1) & mask; _entries[next].key != 0; next = (next + 1) & mask) {
        const size_t home = Home(_entries[next].key);
        // With the gap at 5 and the entry at 7, a home of 6 or 7 stays, while a home of 5 moves
        // back. The second form handles wrapping: with the gap at 62 of 64 and the entry at 1,
        // homes 63, 0 and 1 stay. Moving one of those would put it before its home, where Find
        // never looks.
        const bool homeInGap = hole <= next ? (home > hole && home <= next) : (home > hole || home <= next);
        if (homeInGap) continue;
        _entries[hole] = _entries[next];
        hole = next;
    }
    _entries[hole] = Entry{};
    --_count;
}

void RoutineScheduler::OwnerChains::Clear() {
    std::fill(_entries.begin(), _entries.end(), Entry{});
    _count = 0;
}

void RoutineScheduler::OwnerChains::Grow() {
    std::vector<Entry> old = std::move(_entries);
    _entries.assign(old.empty() ? 64 : old.size() * 2, Entry{});
    _count = 0;
    for (const Entry& e : old) {
        // Reinserted through Get because the home positions depend on the table size.
        if (e.key != 0) Get(e.key) = e.chain;
    }
}

void RoutineScheduler::SortByStart(std::vector<Parked>& list) {
    // The list is a few runs already in start order (each pass appends in order); merge them pairwise.
    auto earlier = [](const Parked& a, const Parked& b) { return a.serial < b.serial; };
    while (!std::is_sorted(list.begin(), list.end(), earlier)) {
        _scratch.resize(list.size());
        auto from = list.begin();
        auto to = _scratch.begin();
        while (from != list.end()) {
            // Serials 1 4 | 2 6 | 3 become 1 2 4 6 | 3 after one round and 1 2 3 4 6 after the
            // next. A last run without a partner is merged with an empty range, which copies it.
            const auto middle = std::is_sorted_until(from, list.end(), earlier);
            const auto end = std::is_sorted_until(middle, list.end(), earlier);
            to = std::merge(from, middle, middle, end, to, earlier);
            from = end;
        }
        list.swap(_scratch);
    }
}

void RoutineScheduler::ResumeFrame(uint64_t frame, double time, double unscaledTime) {
    // In start order, as one walk over every routine would go. Routines parked during this pass (a
    // routine started now ran its first step already) land in the fresh list and wait for a later frame.
    _resuming.swap(_waiting);
    _waiting.clear();
    SortByStart(_resuming);
    // Waits that are not yet due are kept below without asking whether their routine still exists.
    // Once stale entries outnumber half the list, such as 51 of 100, this pass checks every entry
    // and drops them.
    const bool purge = _staleWaiting * 2 > _resuming.size();
    if (purge) _staleWaiting = 0;
    for (size_t i = 0; i < _resuming.size(); ++i) {
        const Parked entry = _resuming[i];
        bool due = frame > entry.enteredFrame;
        switch (entry.kind) {
            case WaitKind::GameSeconds:
                due = due && time >= entry.until;
                break;
            case WaitKind::RealSeconds:
                due = due && unscaledTime >= entry.until;
                break;
            default:
                break;
        }
        // These kinds are decided by the entry alone; the others need the condition or handle
        // stored in the task, so the entry must be known to be current first.
        const bool judged = entry.kind == WaitKind::None || entry.kind == WaitKind::NextFrame ||
                            entry.kind == WaitKind::GameSeconds || entry.kind == WaitKind::RealSeconds;
        if (judged && !due && !purge) {
            _waiting.push_back(entry);
            continue;
        }
        if (!Current(entry)) continue;
        if (!judged && due) {
            const WaitState& w = entry.task->wait;
            switch (entry.kind) {
                case WaitKind::Until:
                    due = (*w.predicate)();
                    break;
                case WaitKind::While:
                    due = !(*w.predicate)();
                    break;
                case WaitKind::Routine:
                    // If the awaited routine was started earlier and ends in this pass, the
                    // waiting one goes on in the same pass; if it was started later, a frame
                    // later.
                    due = !IsRunning(w.other);
                    break;
                default:
                    due = false;
                    break;
            }
        }
        if (!due) {
            _waiting.push_back(entry);
            continue;
        }
        Step(*entry.task);
    }
    _resuming.clear();
}

void RoutineScheduler::ResumeEndOfFrame(uint64_t frame) {
    // Uses the same working list as ResumeFrame, so the two passes must not run inside one
    // another.
    _resuming.swap(_endOfFrame);
    _endOfFrame.clear();
    SortByStart(_resuming);
    for (size_t i = 0; i < _resuming.size(); ++i) {
        const Parked entry = _resuming[i];
        if (!Current(entry)) continue;
        // Equality is enough here, unlike in ResumeFrame. A routine that awaits the end of the
        // frame again during this pass lands in the fresh list, so it is stepped once per call and
        // cannot loop.
        if (frame >= entry.enteredFrame) {
            Step(*entry.task);
        } else {
            _endOfFrame.push_back(entry);
        }
    }
    _resuming.clear();
}

}  // namespace engine
