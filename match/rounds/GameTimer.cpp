/*
 * Counts down in Update while started, publishing whole seconds and signalling the end once per
 * run.
 */
#include "match/rounds/GameTimer.h"

#include "engine/core/Time.h"
#include "foundation/databank/DataTypes.h"
#include "foundation/databank/Event.h"

#include <cmath>

namespace Tumbledome {

void GameTimer::StartTimer(float duration) {
    _duration = duration;
    _remainingTime = duration;
    _isStarted = true;
}

void GameTimer::StopTimer() { _isStarted = false; }

void GameTimer::HoldTimer(float duration) {
    _duration = duration;
    _remainingTime = duration;
    _isStarted = false;
    PublishSeconds();
}

void GameTimer::PublishSeconds() {
    // Rounding up shows 2.1 as 3 and reaches 0 only when time is up; the clamp hides an overshoot,
    // such as -1.5 after a long frame. Writing only changes spares listeners a call per frame.
    const int seconds = std::max(0, SecondsLeft());
    if (remainingSeconds && remainingSeconds->Value() != seconds) remainingSeconds->Value(seconds);
}

int GameTimer::SecondsLeft() const { return static_cast<int>(std::ceil(_remainingTime)); }

void GameTimer::Update() {
    if (!_isStarted) return;
    _remainingTime -= Engine::Time::DeltaTime();
    PublishSeconds();
    if (_remainingTime <= 0.0f) {
        // Cleared before the signals, so a handler can start a new countdown that survives this
        // call.
        _isStarted = false;
        if (timerOver) timerOver->Invoke();
        onTimerOver.Invoke();
    }
}

} // namespace Tumbledome
