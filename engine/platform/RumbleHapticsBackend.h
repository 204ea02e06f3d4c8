#pragma once
// Haptic pulses on the window's gamepad: SDL's game-controller rumble, when a pad with
// rumble motors is connected; silent otherwise (SDL2 has no phone vibration on Linux).
// In the browser a phone also buzzes through the Vibration API, as long as the pulse. A medium pulse runs the
// low-frequency motor at half strength and the high one lightly for 40 ms; a heavy one runs both hard for 80 ms. The
// player's intensity scales both motors.
#include "engine/haptics/HapticsBackend.h"

namespace Engine {

class Window;

class RumbleHapticsBackend final : public HapticsBackend {
public:
    /// The window must outlive the backend (its pad comes and goes with it).
    explicit RumbleHapticsBackend(Window& window) : window_(window) {}
    ~RumbleHapticsBackend() override;

    void Pulse(HapticPulse strength, float intensity) override;
    void Stop() override;

    /// Motor strengths (0..1) and milliseconds of one pulse.
    struct Rumble {
        float low = 0.0f;
        float high = 0.0f;
        unsigned milliseconds = 0;
    };
    /// What `strength` at `intensity` asks of the motors (intensity clamped to 0..1).
    static Rumble For(HapticPulse strength, float intensity);

private:
    Window& window_;
};

} // namespace Engine
