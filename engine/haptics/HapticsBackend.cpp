/*
 * Holds the process-wide current backend, which falls back to a silent one, and does the recording
 * backend's bookkeeping: running counts per strength beside a bounded queue of the latest pulses.
 */
#include "engine/haptics/HapticsBackend.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace Engine {

namespace {

SilentHapticsBackend gSilent;
HapticsBackend* gCurrent = nullptr;

} // namespace

void RecordingHapticsBackend::Pulse(HapticPulse strength, float intensity) {
    (strength == HapticPulse::Heavy ? heavy_ : medium_) += 1;
    // The counters ignore this drop: pulse 4097 evicts the first record, yet Count still includes
    // it.
    if (pulses_.size() == kKept) pulses_.pop_front();
    const bool world = World::HasCurrent();
    pulses_.push_back({strength, intensity, world ? Time::UnscaledTime() : 0.0, world ? Time::FrameCount() : 0});
}

std::size_t RecordingHapticsBackend::Count(HapticPulse strength) const {
    return strength == HapticPulse::Heavy ? heavy_ : medium_;
}

void RecordingHapticsBackend::Clear() {
    pulses_.clear();
    medium_ = heavy_ = 0;
}

HapticsBackend& Haptics::Current() { return gCurrent ? *gCurrent : gSilent; }

HapticsBackend* Haptics::SetCurrent(HapticsBackend* backend) {
    HapticsBackend* previous = gCurrent;
    gCurrent = backend;
    return previous;
}

} // namespace Engine
