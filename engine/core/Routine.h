#pragma once
// Routines: C++20 coroutines owned by a component and advanced by the world once per
// frame, after Update. A routine runs synchronously up to its first wait when started.
//
//   Routine Blink(float seconds) {
//       co_await WaitSeconds{seconds};
//       co_await NextFrame{};
//       co_await Child();          // runs Child to its end, then continues here
//   }
//   StartRoutine(Blink(0.5f));
//
// Awaiting a child does not chain resumptions: the scheduler resumes the innermost
// routine from a loop, so long chains of children that finish at once cannot overflow
// the stack. A stopped routine's frame (and its children's) is destroyed at once, or,
// when the stop comes from inside that routine, as soon as its current step returns.
//
// Do not capture state in lambda coroutines, and take parameters by value: the frame
// outlives the caller's temporaries.
#include "engine/core/Coroutine.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace Engine {

class RoutineScheduler;
struct RoutineTask;

/// A coroutine that may wait on the engine's clocks. Move-only; owns its frame.
class Routine {
public:
    struct promise_type {
        RoutineTask* task = nullptr;    ///< the running top-level routine
        std::coroutine_handle<> parent; ///< routine awaiting this one, if any

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    /// Gives up ownership of the frame (the scheduler takes it).
    Handle ReleaseInternal() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it as a child of the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> awaiting);
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

/// Identifies a started routine; stays safe to use after the routine has ended.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;

    // Awaiting a handle waits until that routine has ended or was stopped.
    bool await_ready() const noexcept;
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};

/// Resumes on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};

/// Resumes on the first frame at which `seconds` have passed on the scaled clock.
struct WaitSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};

/// Resumes on the first frame at which `seconds` have passed on the real clock.
struct WaitRealSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};

/// Resumes on the first later frame at which `predicate` returns true (checked once per
/// frame, from the next frame on). The predicate moves into the scheduler when the
/// routine suspends. g++ 12 destroys the temporaries of a co_await expression a second
/// time when a suspended routine is destroyed: capture only pointers and plain values in
/// the lambda (no strings, no owning objects), or build the WaitUntil as a named local.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};

/// Makes the awaiting routine the child's parent; the scheduler resumes the child next.
void ScheduleChildInternal(std::coroutine_handle<Routine::promise_type> child,
                           std::coroutine_handle<Routine::promise_type> parent);

template <class P>
void Routine::await_suspend(std::coroutine_handle<P> awaiting) {
    static_assert(std::is_same_v<P, promise_type>, "routines can only be awaited inside routines");
    ScheduleChildInternal(handle_, awaiting);
}

} // namespace Engine
