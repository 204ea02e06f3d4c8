#include "match/rounds/GameTimer.h"

#include "engine/core/Time.h"
#include "foundation/databank/DataTypes.h"
#include "foundation/databank/Event.h"

#include <cmath>

namespace Tumbledome {

void GameTimer::StartTimer(float duration) {
    _duration = duration;
    _remainingTime = duration;
    isStarted_ = true;
}

void GameTimer::StopTimer() { isStarted_ = false; }

void GameTimer::HoldTimer(float duration) {
    _duration = duration;
    _remainingTime = duration;
    isStarted_ = false;
    PublishSeconds();
}

void GameTimer::PublishSeconds() {
    const int seconds = std::max(0, SecondsLeft());
    if (remainingSeconds && remainingSeconds->Value() != seconds) remainingSeconds->Value(seconds);
}

int GameTimer::SecondsLeft() const { return static_cast<int>(std::ceil(_remainingTime)); }

void GameTimer::Update() {
    if (!isStarted_) return;
    _remainingTime -= Engine::Time::DeltaTime();
    PublishSeconds();
    if (_remainingTime <= 0.0f) {
        isStarted_ = false;
        if (timerOver) timerOver->Invoke();
        onTimerOver.Invoke();
    }
}

} // namespace Tumbledome
