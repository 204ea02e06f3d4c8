#pragma once
// The clocks of the current world. Read from anywhere on the main thread.
#include <cstdint>

namespace Engine {

/// Clock state, advanced by the world at the start of each frame.
struct Clock {
    double time = 0.0;                    ///< scaled seconds since start
    double unscaledTime = 0.0;            ///< real seconds since start (simulated when headless)
    double fixedTime = 0.0;               ///< scaled time at the start of the current fixed step
    float deltaTime = 0.0f;               ///< scaled length of this frame
    float unscaledDeltaTime = 0.0f;       ///< real length of this frame
    float timeScale = 1.0f;               ///< global scale of game time, >= 0
    float fixedDeltaTime = 0.02f;         ///< physics step length in scaled seconds
    float maximumDeltaTime = 1.0f / 3.0f; ///< longest frame the simulation accepts
    std::uint64_t frameCount = 0;         ///< frames begun so far
    bool inFixedStep = false;             ///< true while FixedUpdate and the simulation run
    int targetFrameRate = -1;             ///< frames per second the window loop aims for; -1: as fast as vsync
    bool paused = false;                  ///< game time stands still (see Time::Paused)
    float frameSeconds = 0.0f;            ///< real length of this frame, also while paused
};

/// Static view of the current world's clock.
class Time {
public:
    /// Scaled frame length; inside FixedUpdate the physics step length.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    /// Sets the physics step length (slow motion shortens it). Must be > 0.
    static void FixedDeltaTime(float seconds);
    static double TimeSinceStart();
    static double UnscaledTime();
    static float TimeScale();
    /// Sets the global time scale; negative values are taken as 0.
    static void TimeScale(float scale);
    static std::uint64_t FrameCount();
    static int TargetFrameRate();
    static void TargetFrameRate(int fps);
    /// While paused, game time stands still: both clocks (scaled and real) stop, frames
    /// run no fixed steps, and routines and delayed calls are not advanced; Update,
    /// LateUpdate and the systems still run (with frame lengths of 0) so that a pause
    /// screen can be operated. The time scale is left as it was (slow motion resumes).
    static bool Paused();
    static void Paused(bool paused);
    /// The real length of this frame whether paused or not: for the little that runs
    /// during a pause (its countdown).
    static float FrameSeconds();
    /// The clock itself (engine-internal).
    static Clock& ClockInternal();
};

} // namespace Engine
