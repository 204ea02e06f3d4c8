#pragma once
// A countdown on the scaled clock with a whole-seconds output and an end signal; the
// round clock and the wave clock.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Kestrelworks::Internal::DataBank {
class Event;
namespace BasicTypes {
class IntData;
}
} // namespace Kestrelworks::Internal::DataBank

namespace Tumbledome {

class GameTimer : public Engine::Component {
public:
    Kestrelworks::Internal::DataBank::BasicTypes::IntData* remainingSeconds = nullptr; ///< published seconds left
    Kestrelworks::Internal::DataBank::Event* timerOver = nullptr; ///< raised when the countdown ends
    Engine::CallbackList<> onTimerOver;                           ///< invoked when the countdown ends

    /// Starts counting `duration` seconds down from now.
    void StartTimer(float duration);
    /// Pauses the countdown where it is.
    void StopTimer();
    /// Sets `duration` seconds on the clock and shows them without counting: a round held
    /// until a newcomer has been taught; ResumeTimer starts the count.
    void HoldTimer(float duration);
    /// Counts on from where the clock stands (after HoldTimer or StopTimer).
    void ResumeTimer() { _isStarted = true; }
    bool IsStarted() const { return _isStarted; }
    /// Seconds left rounded up to a whole number.
    int SecondsLeft() const;
    float RemainingTime() const { return _remainingTime; }

    void Update() override;

private:
    void PublishSeconds();

    float _duration = 0.0f;
    float _remainingTime = 0.0f;
    bool _isStarted = false;
};

} // namespace Tumbledome
