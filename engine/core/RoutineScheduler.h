#pragma once
// Owns the frames of running routines and resumes them once per frame. Engine-internal:
// game code starts and stops routines through its component.
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class Component;

/// One top-level routine and what it waits for.
struct RoutineTask {
    enum class Wait { None, Frame, Scaled, Real, Until, Routine };

    std::uint64_t id = 0;
    const Component* owner = nullptr;
    Routine::Handle root;
    std::coroutine_handle<Routine::promise_type> current;
    Wait wait = Wait::None;
    std::uint64_t resumeFrame = 0;
    double wakeTime = 0.0;
    std::function<bool()> predicate;
    std::uint64_t waitFor = 0;
    bool resumeNow = false;
    bool running = false;
    bool done = false;
    bool failed = false;
    bool stopRequested = false;
    bool finished = false;                  ///< frame destroyed; slot free for reuse
    RoutineTask* previousOfOwner = nullptr; ///< the owner's routines, in start order
    RoutineTask* nextOfOwner = nullptr;
};

class RoutineScheduler {
public:
    explicit RoutineScheduler(Clock& clock);
    ~RoutineScheduler();

    /// Takes the routine and runs it to its first wait. An empty routine gives an empty handle.
    RoutineHandle Start(const Component* owner, Routine routine);
    /// Stops one routine; a routine that stops itself ends when its current step returns.
    void Stop(RoutineHandle handle);
    /// Stops every routine of `owner`, walking only those (a routine running now ends when
    /// its step returns).
    void StopAll(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    /// Number of routines of `owner` (all owners when null) that are still running.
    int RunningCount(const Component* owner = nullptr) const;

    /// Runs `fn` on the first frame at which `seconds` of scaled time have passed.
    void Invoke(const Component* owner, std::function<void()> fn, float seconds);
    void CancelInvokes(const Component* owner);

    /// Resumes every routine whose wait is over, then due delayed calls.
    void Advance();

    /// The task whose step is running, or null (used by the awaitables).
    static RoutineTask* TaskOf(std::coroutine_handle<Routine::promise_type> h) { return h.promise().task; }

private:
    void Step(RoutineTask& task);
    bool IsDue(const RoutineTask& task) const;
    void Finish(RoutineTask& task);
    void Link(RoutineTask& task);
    void Unlink(RoutineTask& task);
    RoutineTask* Find(std::uint64_t id) const;
    void Compact();

    struct DelayedCall {
        const Component* owner;
        std::function<void()> fn;
        double wakeTime;
        std::uint64_t notBeforeFrame;
        bool cancelled;
    };

    Clock& clock_;
    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    std::vector<std::unique_ptr<RoutineTask>> pool_;
    std::vector<DelayedCall> delayed_;
    std::vector<DelayedCall> delayedDue_;
    std::uint64_t nextId_ = 1;
    int advancing_ = 0;
    bool needsCompact_ = false;
};

} // namespace Engine
