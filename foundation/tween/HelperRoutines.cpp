/*
 * Polls a condition in a coroutine that suspends between checks and ends after a single callback.
 */
#include "foundation/tween/HelperRoutines.h"

namespace Kestrelworks::Internal::Utilities {

// The functions are taken by value so that the coroutine frame owns them across waits; references
// could dangle once the caller returns.
Engine::Routine HelperRoutines::PollingRoutine(std::function<bool()> checkCondition, std::function<void()> callback,
                                               float pollingInterval, bool useTimeScale) {
    for (;;) {
        // Tested before the first wait, so the interval only delays later checks.
        if (!checkCondition || checkCondition()) {
            if (callback) callback();
            co_return;
        }
        if (useTimeScale) {
            co_await Engine::WaitSeconds{pollingInterval};
        } else {
            co_await Engine::WaitRealSeconds{pollingInterval};
        }
    }
}

Engine::RoutineHandle StartPolling(Engine::Component& component, std::function<bool()> checkCondition,
                                   std::function<void()> callback, float pollingInterval, bool useTimeScale) {
    return component.StartRoutine(
        HelperRoutines::PollingRoutine(std::move(checkCondition), std::move(callback), pollingInterval, useTimeScale));
}

} // namespace Kestrelworks::Internal::Utilities
