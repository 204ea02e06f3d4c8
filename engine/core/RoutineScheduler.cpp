/*
 * Runs coroutines and delayed calls on the game's clocks. An awaited object records in the
 * RoutineTask what the routine waits for; Advance checks the tasks against the clock, and Step
 * resumes the innermost coroutine until it waits or ends. Finish destroys the frame and unlinks
 * the task from its owner, but the task object stays in the list until Compact moves it to a pool,
 * so references to it outlast a stop. The waits read Time's clock and IsDue reads the scheduler's
 * own reference, so both must be the same clock.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {

namespace {

RoutineScheduler& CurrentScheduler() { return World::Current().Scheduler(); }

} // namespace

// --- awaitables ---------------------------------------------------------------------

void Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    RoutineTask* top = h.promise().task;
    if (!top) return;
    // A finished child hands control back to its parent by making it current; Step then resumes it
    // in the same frame. After a failure the parent is not resumed and the whole task ends.
    if (h.promise().parent && !top->failed) {
        top->current = std::coroutine_handle<promise_type>::from_address(h.promise().parent.address());
        top->resumeNow = true;
    } else {
        top->done = true;
    }
}

void Routine::promise_type::unhandled_exception() {
    // Rethrowing lets the handlers tell the types apart. The exception goes no further than this,
    // so a parent cannot catch what its child throws.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(fmt::format("Exception in routine: {}", e.what()), LogCategory::Engine);
    } catch (...) {
        Log::Error("Unknown exception in routine", LogCategory::Engine);
    }
    if (task) task->failed = true;
}

// The child has been suspended since its creation. It joins the parent's task and becomes current,
// and the loop in Step runs it once the parent's resume has returned.
void ScheduleChildInternal(std::coroutine_handle<Routine::promise_type> child,
                           std::coroutine_handle<Routine::promise_type> parent) {
    RoutineTask* task = parent.promise().task;
    child.promise().task = task;
    child.promise().parent = parent;
    task->current = child;
    task->wait = RoutineTask::Wait::None;
    task->resumeNow = true;
}

namespace {

void SetWait(std::coroutine_handle<Routine::promise_type> h, RoutineTask::Wait wait) {
    RoutineTask* task = h.promise().task;
    const Clock& clock = Time::ClockInternal();
    task->wait = wait;
    // Every wait lasts at least until the next frame, so a zero wait never spins.
    task->resumeFrame = clock.frameCount + 1;
}

} // namespace

void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    SetWait(h, RoutineTask::Wait::Frame);
}

void WaitSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    SetWait(h, RoutineTask::Wait::Scaled);
    // At time 10.0 in frame 100, a wait of 0.5 ends in the first frame from 101 on whose time is
    // at least 10.5.
    h.promise().task->wakeTime = Time::ClockInternal().time + seconds;
}

void WaitRealSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    SetWait(h, RoutineTask::Wait::Real);
    h.promise().task->wakeTime = Time::ClockInternal().unscaledTime + seconds;
}

void WaitUntil::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    SetWait(h, RoutineTask::Wait::Until);
    h.promise().task->predicate = std::move(predicate);
    predicate = nullptr;
}

bool RoutineHandle::await_ready() const noexcept { return !CurrentScheduler().IsRunning(*this); }

// When the target ends in its own step, a waiter that stands later in tasks_ can continue in the
// same pass; one that stands earlier was already checked and continues in the next.
void RoutineHandle::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    SetWait(h, RoutineTask::Wait::Routine);
    h.promise().task->waitFor = id;
}

// --- scheduler ----------------------------------------------------------------------

RoutineScheduler::RoutineScheduler(Clock& clock) : clock_(clock) {
    tasks_.reserve(64);
    pool_.reserve(64);
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& task : tasks_) {
        if (!task->finished && task->root) task->root.destroy();
    }
}

RoutineHandle RoutineScheduler::Start(const Component* owner, Routine routine) {
    if (!routine.Valid()) return {};
    std::unique_ptr<RoutineTask> slot;
    if (!pool_.empty()) {
        slot = std::move(pool_.back());
        pool_.pop_back();
        *slot = RoutineTask{};
    } else {
        slot = std::make_unique<RoutineTask>();
    }
    RoutineTask& task = *slot;
    // A reused task gets a fresh id, so old handles to it match nothing.
    task.id = nextId_++;
    task.owner = owner;
    task.root = routine.ReleaseInternal();
    task.root.promise().task = &task;
    task.current = task.root;
    Link(task);
    tasks_.push_back(std::move(slot));
    const RoutineHandle handle{task.id};
    // Runs up to the first wait before Start returns; a routine that ends at once yields a handle
    // that is no longer running.
    Step(task);
    return handle;
}

void RoutineScheduler::Step(RoutineTask& task) {
    task.running = true;
    // Awaiting a child or ending one sets resumeNow, so the loop goes on with the new current
    // instead of nesting resumes.
    do {
        task.resumeNow = false;
        task.wait = RoutineTask::Wait::None;
        task.current.resume();
    } while (task.resumeNow && !task.done && !task.stopRequested);
    task.running = false;
    if (task.done || task.failed || task.stopRequested) Finish(task);
}

void RoutineScheduler::Finish(RoutineTask& task) {
    if (task.finished) return;
    task.finished = true;
    task.predicate = nullptr;
    auto root = std::exchange(task.root, {});
    Unlink(task);
    needsCompact_ = true;
    // Destroying the frame runs destructors of its locals, which may start or stop
    // routines; the task is already marked finished so nothing reaches it again.
    if (root) root.destroy();
}

RoutineTask* RoutineScheduler::Find(std::uint64_t id) const {
    for (const auto& task : tasks_) {
        if (task->id == id && !task->finished) return task.get();
    }
    return nullptr;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    RoutineTask* task = Find(handle.id);
    if (!task) return;
    if (task->running) {
        // A frame cannot be destroyed while it executes, so Step finishes the task once the resume
        // returns.
        task->stopRequested = true;
        return;
    }
    Finish(*task);
}

// Appends to the owner's doubly linked list; with an empty list, first and last both come to point
// at this task. The links live in the tasks themselves, so a task must be unlinked before it is
// reused.
void RoutineScheduler::Link(RoutineTask& task) {
    if (!task.owner) return;
    ScheduledInternal& owned = task.owner->ScheduledWorkInternal();
    task.previousOfOwner = owned.last;
    (owned.last ? owned.last->nextOfOwner : owned.first) = &task;
    owned.last = &task;
}

void RoutineScheduler::Unlink(RoutineTask& task) {
    if (!task.owner) return;
    ScheduledInternal& owned = task.owner->ScheduledWorkInternal();
    (task.previousOfOwner ? task.previousOfOwner->nextOfOwner : owned.first) = task.nextOfOwner;
    (task.nextOfOwner ? task.nextOfOwner->previousOfOwner : owned.last) = task.previousOfOwner;
    task.previousOfOwner = task.nextOfOwner = nullptr;
}

// A null owner selects the ownerless routines, whereas RunningCount takes it to mean every
// routine.
void RoutineScheduler::StopAll(const Component* owner) {
    if (!owner) {
        // Routines without an owner are not linked anywhere: the one walk of them all.
        for (std::size_t i = 0; i < tasks_.size(); ++i) {
            RoutineTask& task = *tasks_[i];
            if (task.owner || task.finished) continue;
            if (task.running) {
                task.stopRequested = true;
            } else {
                Finish(task);
            }
        }
        return;
    }
    // Oldest first. Finishing one destroys its frame, whose locals may start or stop
    // routines of this owner (new ones join the end and are stopped too), so the walk
    // starts again from the owner's first after each; routines running now (a step that
    // stops its own component) are only marked and stay in front.
    RoutineTask* task = owner->ScheduledWorkInternal().first;
    while (task) {
        if (task->running) {
            task->stopRequested = true;
            task = task->nextOfOwner;
            continue;
        }
        Finish(*task);
        // With A running and B and C waiting, A is marked, B is finished, the restart passes over
        // A, and C is finished next.
        task = owner->ScheduledWorkInternal().first;
        while (task && task->running && task->stopRequested) task = task->nextOfOwner;
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const { return handle.id != 0 && Find(handle.id); }

int RoutineScheduler::RunningCount(const Component* owner) const {
    int count = 0;
    for (const auto& task : tasks_) {
        if (!task->finished && (!owner || task->owner == owner)) ++count;
    }
    return count;
}

bool RoutineScheduler::IsDue(const RoutineTask& task) const {
    // Tested first, so a predicate is not called in the frame in which its routine suspended.
    if (clock_.frameCount < task.resumeFrame) return false;
    switch (task.wait) {
    case RoutineTask::Wait::None:
    case RoutineTask::Wait::Frame:
        return true;
    case RoutineTask::Wait::Scaled:
        return clock_.time >= task.wakeTime;
    case RoutineTask::Wait::Real:
        return clock_.unscaledTime >= task.wakeTime;
    case RoutineTask::Wait::Routine:
        return !IsRunning(RoutineHandle{task.waitFor});
    case RoutineTask::Wait::Until: {
        bool ready = false;
        Guarded("routine wait predicate", [&] { ready = !task.predicate || task.predicate(); });
        return ready;
    }
    }
    return true;
}

void RoutineScheduler::Invoke(const Component* owner, std::function<void()> fn, float seconds) {
    if (owner) ++owner->ScheduledWorkInternal().delayedCalls;
    delayed_.push_back(DelayedCall{owner, std::move(fn), clock_.time + seconds, clock_.frameCount + 1, false});
}

void RoutineScheduler::CancelInvokes(const Component* owner) {
    // Most components going away have nothing waiting: they walk nothing.
    if (owner) {
        int& waiting = owner->ScheduledWorkInternal().delayedCalls;
        if (waiting == 0) return;
        waiting = 0;
    }
    for (auto& call : delayed_) {
        if (call.owner == owner) call.cancelled = true;
    }
    // A delayed call may cancel others due in the same pass, and those have already left delayed_.
    for (auto& call : delayedDue_) {
        if (call.owner == owner) call.cancelled = true;
    }
}

void RoutineScheduler::Advance() {
    ++advancing_;
    // Routines started during the pass have already run to their first wait inside Start, so the
    // pass leaves them for the next one.
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count && i < tasks_.size(); ++i) {
        RoutineTask& task = *tasks_[i];
        if (task.finished || task.running) continue;
        // IsDue may call a predicate that stops routines, so finished is read again before Step.
        if (IsDue(task) && !task.finished) Step(task);
    }
    --advancing_;

    // Due delayed calls move out first, so a call that schedules another is safe.
    for (auto& call : delayed_) {
        if (!call.cancelled && clock_.frameCount >= call.notBeforeFrame && clock_.time >= call.wakeTime) {
            delayedDue_.push_back(std::move(call));
            // Set after the move, so it marks only the emptied entry for erasing and not the call
            // now in delayedDue_. Calls due together run in the order they were scheduled, not by
            // wake time.
            call.cancelled = true;
        }
    }
    std::erase_if(delayed_, [](const DelayedCall& c) { return c.cancelled; });
    for (std::size_t i = 0; i < delayedDue_.size(); ++i) {
        if (delayedDue_[i].cancelled) continue;
        // Not cancelled, so its owner is alive (destruction cancels a component's calls).
        if (const Component* owner = delayedDue_[i].owner) --owner->ScheduledWorkInternal().delayedCalls;
        auto fn = std::move(delayedDue_[i].fn);
        Guarded("delayed call", fn);
    }
    delayedDue_.clear();

    // Compacting shifts entries, so it waits until no routine loop of Advance is indexing tasks_.
    if (needsCompact_ && advancing_ == 0) Compact();
}

void RoutineScheduler::Compact() {
    needsCompact_ = false;
    // In place, keeping start order, so the steady state allocates nothing.
    std::size_t kept = 0;
    // Of A, a finished X and B, A stays, X goes to the pool and B moves to index 1; the resize
    // then drops the emptied tail.
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        if (tasks_[i]->finished) {
            pool_.push_back(std::move(tasks_[i]));
        } else {
            if (kept != i) tasks_[kept] = std::move(tasks_[i]);
            ++kept;
        }
    }
    tasks_.resize(kept);
}

} // namespace Engine
