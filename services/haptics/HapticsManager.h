#pragma once
// Turns a request for vibration into a train of short pulses of one strength, a given
// spacing apart, for a given duration, on the installed haptics backend
// (Engine::Haptics). At most one train runs: each request ends the previous one, of
// either strength, and counts its spacing from zero; the first pulse comes one spacing
// after the start (at once with a spacing of 0 or less), and a train ends by itself once
// its duration has passed. Trains run on the real clock, so slow motion does not stretch
// them; a pause holds them (the clocks stand still).
//
// The player's "haptics_level" applies at every pulse: off sends nothing, light sends the
// pulse at half intensity, strong at full. The counts are of pulses sent.
#include "engine/core/Routine.h"
#include "engine/haptics/HapticsBackend.h"
#include "foundation/lifecycle/Singleton.h"

#include <cstddef>

namespace Tumbledome::Managers {

class HapticsManager : public Kestrelworks::Internal::Utilities::Singleton<HapticsManager> {
public:
    /// Stops every train, then starts a train of medium pulses.
    void Medium(float duration, float spacing);
    /// Stops every train, then starts a train of heavy pulses.
    void Heavy(float duration, float spacing);
    /// Ends the running train and whatever the device still plays (a pause).
    void StopAll();

    /// Pulses sent since the manager was made.
    std::size_t MediumCount() const { return _medium; }
    std::size_t HeavyCount() const { return _heavy; }

    /// The train routines; they differ only in the pulse they send.
    Engine::Routine MediumVibrate(float duration, float spacing);
    Engine::Routine HeavyVibrate(float duration, float spacing);

private:
    Engine::Routine Vibrate(Engine::HapticPulse strength, float duration, float spacing);
    void Send(Engine::HapticPulse strength);

    std::size_t _medium = 0;
    std::size_t _heavy = 0;
};

} // namespace Tumbledome::Managers
