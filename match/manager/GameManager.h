#pragma once
// The referee of a match: owns the playing flag and the match record, starts rounds,
// hands the bomb to the player at every round start and, after each round, asks the
// state machine for victory or the next round.
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "foundation/lifecycle/GameEvents.h"
#include "foundation/lifecycle/Singleton.h"
#include "match/config/GameConfig.h"
#include "match/data/GameData.h"

#include <memory>

namespace Kestrelworks::Internal::GameState {
class State;
class StateMachineDescription;
} // namespace Kestrelworks::Internal::GameState

namespace Tumbledome {

class GameManager : public Kestrelworks::Internal::Utilities::Singleton<GameManager> {
public:
    Kestrelworks::Internal::GameState::StateMachineDescription* stateMachine = nullptr;
    Kestrelworks::Internal::GameState::State* winState = nullptr;
    Kestrelworks::Internal::GameState::State* loseState = nullptr;
    GameConfig config;                                              ///< tuning, loaded by content
    Kestrelworks::Internal::DataBank::Event* gameActionAdded = nullptr;

    const GameConfig& Config() const { return config; }
    GameConfig& MutableConfigInternal() { return config; }
    /// The current match's record; null before the first game state entry.
    Data::GameData* GameData() const { return _gameData.get(); }
    /// True while a round is being played.
    static bool IsPlaying() { return Events::PlayFlag::IsPlaying(); }

    /// Bound to the game state's entry.
    void OnGameEnter();
    /// Bound to the win state's entry.
    void OnWinEnter();
    /// Bound to the lose state's entry.
    void OnLoseEnter();

    // Handlers of the start sequence and round events (public for the scene's wiring).
    void BeginPlay();
    void OnRoundOver();
    void OnPlayerKilled();
    /// The player leaves the match (the pause screen): it ends as a loss.
    void Forfeit();

    /// The player's own knock-out is shown this many seconds of real time, slowed to
    /// kKnockOutSlowFactor, before the defeat screen is asked for.
    static constexpr float kKnockOutShowSeconds = 1.2f;
    static constexpr float kKnockOutSlowFactor = 0.3f;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void WinOrNextRound();
    void GoToNextRound();
    void Win();
    void Lose();
    Engine::Routine LoseAfterKnockOut(int serial);

    bool _isInTransition = false;
    int _matchSerial = 0; ///< counts game state entries; delayed calls of an ended match lapse
    std::unique_ptr<Data::GameData> _gameData;
};

} // namespace Tumbledome
