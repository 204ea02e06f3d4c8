#pragma once
// Polling: call back once a condition holds, checking at an interval.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <functional>

namespace Kestrelworks::Internal::Utilities {

struct HelperRoutines {
    /// Checks at once, then every `pollingInterval` seconds (scaled clock when
    /// `useTimeScale`, real clock otherwise); calls `callback` and ends when
    /// `checkCondition` is absent or true.
    static Engine::Routine PollingRoutine(std::function<bool()> checkCondition, std::function<void()> callback,
                                          float pollingInterval, bool useTimeScale);
};

/// Starts a polling routine on `component`; a condition that already holds calls back
/// during this call.
Engine::RoutineHandle StartPolling(Engine::Component& component, std::function<bool()> checkCondition,
                                   std::function<void()> callback, float pollingInterval, bool useTimeScale);

} // namespace Kestrelworks::Internal::Utilities
