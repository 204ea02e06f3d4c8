/*
 * Runs each train as a routine that wakes every frame, adds up unscaled time and sends a pulse
 * when the spacing has passed. Medium and Heavy differ only in the strength they hand to the
 * shared Vibrate, and Send alone talks to the backend and counts.
 */
#include "services/haptics/HapticsManager.h"

#include "engine/core/Time.h"
#include "services/settings/GameSettings.h"

namespace Tumbledome::Managers {

using Engine::HapticPulse;

void HapticsManager::Medium(float duration, float spacing) {
    // Stopping comes first, since the other order would end the new train as well.
    StopAllRoutines();
    StartRoutine(MediumVibrate(duration, spacing));
}

void HapticsManager::Heavy(float duration, float spacing) {
    StopAllRoutines();
    StartRoutine(HeavyVibrate(duration, spacing));
}

void HapticsManager::StopAll() {
    // The routines end before the device is silenced, so no train is left to send another pulse
    // afterwards.
    StopAllRoutines();
    Engine::Haptics::Current().Stop();
}

Engine::Routine HapticsManager::MediumVibrate(float duration, float spacing) {
    return Vibrate(HapticPulse::Medium, duration, spacing);
}

Engine::Routine HapticsManager::HeavyVibrate(float duration, float spacing) {
    return Vibrate(HapticPulse::Heavy, duration, spacing);
}

Engine::Routine HapticsManager::Vibrate(HapticPulse strength, float duration, float spacing) {
    float t = 0.0f;
    float timeSinceLastVibrate = 0.0f;
    // The test includes the end, so a duration and spacing of 0 still give one pulse, as the
    // heartbeat uses. With duration 0.5, spacing 0.25 and frames of 0.125, pulses go out at 0.25
    // and 0.5.
    while (t <= duration) {
        if (timeSinceLastVibrate >= spacing) {
            Send(strength);
            // Restarting from zero drops any overshoot, so gaps are rounded up to whole frames.
            timeSinceLastVibrate = 0.0f;
        }
        const float dt = Engine::Time::UnscaledDeltaTime();
        t += dt;
        timeSinceLastVibrate += dt;
        co_await Engine::NextFrame{};
    }
}

void HapticsManager::Send(HapticPulse strength) {
    const Services::HapticsLevel level = Services::GameSettings::Haptics();
    // Returning before the count keeps muted pulses out of the totals.
    if (level == Services::HapticsLevel::Off) return;
    Engine::Haptics::Current().Pulse(strength, level == Services::HapticsLevel::Light ? 0.5f : 1.0f);
    (strength == HapticPulse::Heavy ? _heavy : _medium) += 1;
}

} // namespace Tumbledome::Managers
