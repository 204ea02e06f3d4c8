#pragma once
// Counts rounds, runs the round clock, knocks out the bomb holder when it ends, and
// announces the round events every lifecycle component hears. In a newcomer's first match
// the clock of a round stands still until the player has first moved, or the first-play
// hint has had kTeachSeconds on screen: nobody is punished before being taught.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "foundation/lifecycle/GameEventsBehaviour.h"
#include "match/config/Tuning.h"

namespace Kestrelworks::Internal::DataBank::BasicTypes {
class IntData;
}

namespace Tumbledome {

class Contestant;
class GameTimer;

class GameRoundManager : public Events::GameEventsBehaviourSingleton<GameRoundManager> {
public:
    Tuning tuning;                ///< the match's tuning, handed by content/ when it builds the scene
    Engine::Ref<GameTimer> timer; ///< the round clock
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

    /// Game seconds a newcomer's round clock waits for the player's first move.
    static constexpr float kTeachSeconds = 5.0f;

protected:
    void OnLoadLevel() override;
    void OnPlayStart() override;
    void OnPlayStop(bool win) override;
    void OnDestroy() override;

private:
    void EndRound();
    /// Holds the clock until the player moves or kTeachSeconds have passed, then counts.
    Engine::Routine StartClockOnceTaught();
    bool PlayerHasMoved() const;
    bool _isCurrentRoundOver = false;
    bool _newcomerHasMoved = false; ///< the player moved in this match (newcomer's match only)
};

} // namespace Tumbledome
