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
    task->wait.enteredFrame = Engine::Current().time().frameCount;
    task->leaf = h;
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
    auto task = std::make_unique<RoutineTask>();
    task->serial = ++_nextSerial;
    task->owner = owner.Id();
    task->root = std::move(routine);
    task->leaf = task->root._h;
    task->root._h.promise().task = task.get();
    RoutineTask& ref = *task;
    _bySerial[ref.serial] = &ref;
    _tasks.push_back(std::move(task));
    Step(ref);
    return {ref.serial};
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

void RoutineScheduler::Finish(RoutineTask& task) {
    if (task.finished) return;
    task.finished = true;
    _bySerial.erase(task.serial);
    // Destroying the root frame destroys the frames of inline children it is awaiting.
    task.root = Routine();
    task.leaf = {};
    task.wait = {};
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
    for (size_t i = 0; i < _tasks.size(); ++i) {
        RoutineTask& task = *_tasks[i];
        if (task.finished || task.owner != owner) continue;
        if (task.running) {
            task.stopRequested = true;
        } else {
            Finish(task);
        }
    }
}

void RoutineScheduler::StopEverything() {
    for (auto& task : _tasks) Finish(*task);
    _tasks.clear();
    _bySerial.clear();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    auto it = _bySerial.find(handle.serial);
    return it != _bySerial.end() && !it->second->stopRequested;
}

size_t RoutineScheduler::RunningCount() const {
    return static_cast<size_t>(std::count_if(
        _tasks.begin(), _tasks.end(), [](const auto& t) { return !t->finished && !t->stopRequested; }));
}

size_t RoutineScheduler::RunningCount(ObjectId owner) const {
    return static_cast<size_t>(std::count_if(_tasks.begin(), _tasks.end(), [owner](const auto& t) {
        return !t->finished && !t->stopRequested && t->owner == owner;
    }));
}

bool RoutineScheduler::Ready(const RoutineTask& task, uint64_t frame, double time,
                             double unscaledTime) const {
    const WaitState& w = task.wait;
    if (frame <= w.enteredFrame) return false;
    switch (w.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            return true;
        case WaitKind::GameSeconds:
            return time >= w.until;
        case WaitKind::RealSeconds:
            return unscaledTime >= w.until;
        case WaitKind::Until:
            return w.predicate();
        case WaitKind::While:
            return !w.predicate();
        case WaitKind::EndOfFrame:
            return false;
        case WaitKind::Routine:
            return !IsRunning(w.other);
    }
    return false;
}

void RoutineScheduler::ResumeFrame(uint64_t frame, double time, double unscaledTime) {
    // Routines started during this pass ran their first step already; they wait for a later frame.
    const size_t n = _tasks.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineTask& task = *_tasks[i];
        if (task.finished || task.stopRequested) continue;
        if (Ready(task, frame, time, unscaledTime)) Step(task);
    }
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame(uint64_t frame) {
    const size_t n = _tasks.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineTask& task = *_tasks[i];
        if (task.finished || task.stopRequested) continue;
        if (task.wait.kind == WaitKind::EndOfFrame && frame >= task.wait.enteredFrame) Step(task);
    }
    Compact();
}

void RoutineScheduler::Compact() {
    std::erase_if(_tasks, [](const std::unique_ptr<RoutineTask>& t) { return t->finished; });
}

}  // namespace engine
