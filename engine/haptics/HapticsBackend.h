#pragma once
// Where haptic pulses go: a gamepad's rumble motors (engine/platform/RumbleHapticsBackend),
// nowhere (SilentHapticsBackend), or a record of them (RecordingHapticsBackend, for tests
// and headless runs, whose reports count the pulses).
//
// A pulse is short and fire-and-forget: the backend decides how a medium and a heavy
// pulse feel. `intensity` (0..1] scales the pulse for the player's haptics setting
// (light or strong); off never reaches a backend.
//
//   Engine::Haptics::SetCurrent(&recording);   // tests; the window run installs the rumble
//   Engine::Haptics::Current().Pulse(Engine::HapticPulse::Heavy, 1.0f);
#include <cstddef>
#include <deque>
#include <vector>

namespace Engine {

enum class HapticPulse { Medium, Heavy };

/// The output of haptic pulses. Main thread only.
class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    /// Sends one pulse of `strength` scaled by `intensity` (0..1].
    virtual void Pulse(HapticPulse strength, float intensity) = 0;
    /// Stops whatever the device is still playing (a pause, the window closing).
    virtual void Stop() {}
};

/// Sends nothing.
class SilentHapticsBackend final : public HapticsBackend {
public:
    void Pulse(HapticPulse, float) override {}
};

/// One pulse a recording backend received.
struct RecordedPulse {
    HapticPulse strength = HapticPulse::Medium;
    float intensity = 1.0f;
    double time = 0.0;            ///< real seconds since the world started (0 without a world)
    unsigned long long frame = 0; ///< the world's frame count (0 without a world)
};

/// Feels nothing and remembers every pulse: tests read the train, headless reports the
/// counts. Keeps the latest kKept records (a long headless run must not grow without end)
/// and counts all of them.
class RecordingHapticsBackend final : public HapticsBackend {
public:
    static constexpr std::size_t kKept = 4096;

    void Pulse(HapticPulse strength, float intensity) override;

    std::vector<RecordedPulse> Pulses() const { return {pulses_.begin(), pulses_.end()}; }
    /// Pulses of `strength` since creation or the last Clear, dropped records included.
    std::size_t Count(HapticPulse strength) const;
    std::size_t Total() const { return medium_ + heavy_; }
    void Clear();

private:
    std::deque<RecordedPulse> pulses_;
    std::size_t medium_ = 0;
    std::size_t heavy_ = 0;
};

/// The backend the application installed.
class Haptics {
public:
    /// The installed backend; a silent one when none is.
    static HapticsBackend& Current();
    /// Installs `backend` (nullptr uninstalls) and returns the previous one. The caller
    /// keeps ownership and keeps it alive while installed.
    static HapticsBackend* SetCurrent(HapticsBackend* backend);
};

} // namespace Engine
