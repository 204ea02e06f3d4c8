/*
 * Forwards reads and writes to the clock of World::Current, so the values belong to whichever
 * world is current at the call. DeltaTime and TimeSinceStart switch to the fixed-step values while
 * inFixedStep is set.
 */
#include "engine/core/Time.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>

namespace Engine {

Clock& Time::ClockInternal() { return World::Current().GetClock(); }

float Time::DeltaTime() {
    const Clock& c = ClockInternal();
    return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::UnscaledDeltaTime() { return ClockInternal().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return ClockInternal().fixedDeltaTime; }

void Time::FixedDeltaTime(float seconds) {
    // Written as a negation so that NaN, for which the > comparison is false, is refused too.
    if (!(seconds > 0.0f)) {
        Log::Error(fmt::format("Physics step length must be positive, got {}", seconds), LogCategory::Engine);
        return;
    }
    ClockInternal().fixedDeltaTime = seconds;
}

double Time::TimeSinceStart() {
    const Clock& c = ClockInternal();
    return c.inFixedStep ? c.fixedTime : c.time;
}
double Time::UnscaledTime() { return ClockInternal().unscaledTime; }
float Time::TimeScale() { return ClockInternal().timeScale; }
// With 0 as the first argument, std::max also turns NaN into 0.
void Time::TimeScale(float scale) { ClockInternal().timeScale = std::max(0.0f, scale); }
std::uint64_t Time::FrameCount() { return ClockInternal().frameCount; }
int Time::TargetFrameRate() { return ClockInternal().targetFrameRate; }
void Time::TargetFrameRate(int fps) { ClockInternal().targetFrameRate = fps; }
bool Time::Paused() { return ClockInternal().paused; }
void Time::Paused(bool paused) { ClockInternal().paused = paused; }
float Time::FrameSeconds() { return ClockInternal().frameSeconds; }

} // namespace Engine
