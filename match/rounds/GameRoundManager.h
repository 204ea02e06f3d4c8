#pragma once
// Counts rounds, runs the round clock, knocks out the bomb holder when it ends, and
// announces the round events every lifecycle component hears.
#include "engine/core/Object.h"
#include "foundation/lifecycle/GameEventsBehaviour.h"

namespace Kestrelworks::Internal::DataBank::BasicTypes {
class IntData;
}

namespace Tumbledome {

class Contestant;
class GameTimer;

class GameRoundManager : public Events::GameEventsBehaviourSingleton<GameRoundManager> {
public:
    Engine::Ref<GameTimer> timer;                                      ///< the round clock
    Kestrelworks::Internal::DataBank::BasicTypes::IntData* currentRound = nullptr;

    // The three round events: subscribe and unsubscribe (compare-and-swap lists).
    static Engine::WorldAtomicEvent<>& RoundOver() { return Events::RoundEvents::RoundOver; }
    static Engine::WorldAtomicEvent<>& PlayerKilled() { return Events::RoundEvents::PlayerKilled; }
    static Engine::WorldAtomicEvent<>& NextRoundStarted() { return Events::RoundEvents::NextRoundStarted; }

    /// currentRound >= gameRoundCount.
    bool HasPlayedAllRounds() const;
    bool IsPlayingRound() const { return !_isCurrentRoundOver; }

    /// Sets up the next round: characters reset, counter + 1, NextRoundStarted.
    void NextRound();
    /// Bound to the round clock's end.
    void OnTimerOver();
    void OnCharacterKilled(Contestant* character);

protected:
    void OnLoadLevel() override;
    void OnPlayStart() override;
    void OnPlayStop(bool win) override;
    void OnDestroy() override;

private:
    void EndRound();
    bool _isCurrentRoundOver = false;
};

} // namespace Tumbledome
