#include "engine/core/Routine.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

// ---- Coroutine plumbing -----------------------------------------------------------------------------

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        // Inline child finished: its parent continues right away, in the same step.
        if (p.task) p.task->leaf = Handle::from_address(p.continuation.address());
        return p.continuation;
    }
    return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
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
    cp.task = parent.promise().task;
    cp.continuation = parent;
    if (cp.task) cp.task->leaf = child._h;
    return child._h;
}

void ChildAwaiter::await_resume() {
    if (child._h && child._h.promise().exception) std::rethrow_exception(child._h.promise().exception);
}

void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
    RoutineTask* task = h.promise().task;
    assert(task && "co_await on a wait outside a started routine: start it with StartCoroutine");
    task->wait = std::move(state);
    Engine& engine = Engine::Current();
    task->wait.enteredFrame = engine.time().frameCount;
    task->leaf = h;
    engine.routines().Park(*task);
}

WaitAwaiter NextFrame() {
    return WaitAwaiter{WaitState{WaitKind::NextFrame, 0.0, 0, {}, {}}};
}

WaitAwaiter WaitForSeconds(float seconds) {
    return WaitAwaiter{WaitState{WaitKind::GameSeconds, Engine::Current().time().time + seconds, 0, {}, {}}};
}

WaitAwaiter WaitForSecondsRealtime(float seconds) {
    return WaitAwaiter{
        WaitState{WaitKind::RealSeconds, Engine::Current().time().unscaledTime + seconds, 0, {}, {}}};
}

WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return WaitAwaiter{WaitState{WaitKind::Until, 0.0, 0, std::move(condition), {}}};
}

WaitAwaiter WaitWhile(std::function<bool()> condition) {
    return WaitAwaiter{WaitState{WaitKind::While, 0.0, 0, std::move(condition), {}}};
}

WaitAwaiter WaitForEndOfFrame() {
    return WaitAwaiter{WaitState{WaitKind::EndOfFrame, 0.0, 0, {}, {}}};
}

WaitAwaiter WaitForRoutine(RoutineHandle other) {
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
        slot = &_slots.emplace_back();
    }
    RoutineTask& task = *slot;
    task.serial = ++_nextSerial;
    task.owner = owner.Id();
    task.root = std::move(routine);
    task.leaf = task.root._h;
    task.wait = {};
    task.running = task.stopRequested = task.finished = false;
    task.root._h.promise().task = &task;
    _bySerial[task.serial] = &task;
    Chain& chain = _byOwner[OwnerKey(task.owner)];
    task.ownerPrev = chain.last;
    task.ownerNext = nullptr;
    if (chain.last) {
        chain.last->ownerNext = &task;
    } else {
        chain.first = &task;
    }
    chain.last = &task;
    const uint64_t serial = task.serial;
    Step(task);
    return {serial};
}

void RoutineScheduler::Park(RoutineTask& task) {
    const Parked entry{task.serial, &task, task.wait.kind, task.wait.until, task.wait.enteredFrame};
    (task.wait.kind == WaitKind::EndOfFrame ? _endOfFrame : _waiting).push_back(entry);
}

void RoutineScheduler::Step(RoutineTask& task) {
    task.running = true;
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
            auto* owner = static_cast<Component*>(ObjectRegistry::Resolve(task.owner));
            Log::Error("Routine of '{}' ended with an exception: {}", owner ? owner->name() : "?", what);
        }
        Finish(task);
    } else if (task.stopRequested) {
        Finish(task);
    }
}

void RoutineScheduler::Unlink(RoutineTask& task) {
    auto it = _byOwner.find(OwnerKey(task.owner));
    if (it == _byOwner.end()) return;
    Chain& chain = it->second;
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
    if (!chain.first) _byOwner.erase(it);
}

void RoutineScheduler::Finish(RoutineTask& task) {
    if (task.finished) return;
    task.finished = true;
    if (task.wait.kind != WaitKind::None && task.wait.kind != WaitKind::EndOfFrame) ++_staleWaiting;
    _bySerial.erase(task.serial);
    Unlink(task);
    // Destroying the root frame destroys the frames of inline children it is awaiting.
    task.root = Routine();
    task.leaf = {};
    task.wait = {};
    // Entries still naming this slot are told apart by their serial once it is reused.
    _freeSlots.push_back(&task);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    auto it = _bySerial.find(handle.serial);
    if (it == _bySerial.end()) return;
    RoutineTask& task = *it->second;
    if (task.running) {
        task.stopRequested = true;  // finished when it next suspends
    } else {
        Finish(task);
    }
}

void RoutineScheduler::StopAll(ObjectId owner) {
    // From the chain's start each time: ending a routine runs destructors that may end or start others.
    const uint64_t key = OwnerKey(owner);
    for (;;) {
        auto it = _byOwner.find(key);
        if (it == _byOwner.end()) return;
        RoutineTask* task = it->second.first;
        while (task && task->running) {
            task->stopRequested = true;
            task = task->ownerNext;
        }
        if (!task) return;
        Finish(*task);
    }
}

void RoutineScheduler::StopEverything() {
    for (size_t i = 0; i < _slots.size(); ++i) {
        if (_slots[i].serial != 0) Finish(_slots[i]);
    }
    _waiting.clear();
    _endOfFrame.clear();
    _resuming.clear();
    _bySerial.clear();
    _byOwner.clear();
    _freeSlots.clear();
    _slots.clear();
    _staleWaiting = 0;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    auto it = _bySerial.find(handle.serial);
    return it != _bySerial.end() && !it->second->stopRequested;
}

size_t RoutineScheduler::RunningCount() const {
    return static_cast<size_t>(std::count_if(_slots.begin(), _slots.end(), [](const RoutineTask& t) {
        return t.serial != 0 && !t.finished && !t.stopRequested;
    }));
}

size_t RoutineScheduler::RunningCount(ObjectId owner) const {
    auto it = _byOwner.find(OwnerKey(owner));
    if (it == _byOwner.end()) return 0;
    size_t count = 0;
    for (const RoutineTask* t = it->second.first; t; t = t->ownerNext) count += t->stopRequested ? 0 : 1;
    return count;
}

void RoutineScheduler::SortByStart(std::vector<Parked>& list) {
    // The list is a few runs already in start order (each pass appends in order); merge them pairwise.
    auto earlier = [](const Parked& a, const Parked& b) { return a.serial < b.serial; };
    while (!std::is_sorted(list.begin(), list.end(), earlier)) {
        _scratch.resize(list.size());
        auto from = list.begin();
        auto to = _scratch.begin();
        while (from != list.end()) {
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
                    due = w.predicate();
                    break;
                case WaitKind::While:
                    due = !w.predicate();
                    break;
                case WaitKind::Routine:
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
    _resuming.swap(_endOfFrame);
    _endOfFrame.clear();
    SortByStart(_resuming);
    for (size_t i = 0; i < _resuming.size(); ++i) {
        const Parked entry = _resuming[i];
        if (!Current(entry)) continue;
        if (frame >= entry.enteredFrame) {
            Step(*entry.task);
        } else {
            _endOfFrame.push_back(entry);
        }
    }
    _resuming.clear();
}

}  // namespace engine
