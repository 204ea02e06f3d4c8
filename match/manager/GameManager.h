#pragma once
// The referee of a match: owns the playing flag and the match record, starts rounds,
// hands the bomb to the player at every round start (to the farthest rival in a
// newcomer's first match) and, after each round, asks the state machine for victory or
// the next round. It keeps what ended the player's match for the result screens, and
// decides what a won match earned (MatchOutcome), which the victory screen shows.
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/WorldEvent.h"
#include "foundation/lifecycle/GameEvents.h"
#include "foundation/lifecycle/Singleton.h"
#include "match/config/Tuning.h"
#include "match/data/GameData.h"
#include "match/outcome/MatchOutcome.h"

#include <memory>
#include <optional>

namespace Kestrelworks::Internal::GameState {
class State;
class StateMachineDescription;
} // namespace Kestrelworks::Internal::GameState

namespace Tumbledome {

/// What ended the player's match: not over yet, the bomb went off in the player's hands,
/// the player was slammed, the player left from the pause screen, or the match was won.
enum class MatchEndCause { None, Bomb, Slam, Left, Won };

/// "bomb", "slam", "left", "won", or "" while the match is not over.
const char* ToString(MatchEndCause cause);

class GameManager : public Kestrelworks::Internal::Utilities::Singleton<GameManager> {
public:
    Kestrelworks::Internal::GameState::StateMachineDescription* stateMachine = nullptr;
    Kestrelworks::Internal::GameState::State* winState = nullptr;
    Kestrelworks::Internal::GameState::State* loseState = nullptr;
    Tuning tuning; ///< the match's tuning, made by content/ for the scene and shared with its readers
    Kestrelworks::Internal::DataBank::Event* gameActionAdded = nullptr;

    /// Raised with the manager when it opens a match's record, at each game state entry
    /// before GamePreStart: whoever reads the record without being built with the
    /// manager (the headless recorder, made before any game scene) keeps it from here.
    static inline Engine::WorldEvent<GameManager&> MatchOpened;

    const GameConfig& Config() const { return *tuning; }
    GameConfig& MutableConfigInternal() { return tuning.MutableInternal(); }
    /// The current match's record; null before the first game state entry.
    Data::GameData* GameData() const { return _gameData.get(); }
    /// True while a round is being played.
    static bool IsPlaying() { return Events::PlayFlag::IsPlaying(); }
    /// Whether the current match is the first level ever played: it began while the save's
    /// tutorial flag was still unset. Such a match never starts a round with the bomb on
    /// the player, and its round clock waits for the player (GameRoundManager).
    bool IsNewcomerMatch() const { return _newcomerMatch; }
    /// What ended the player's current (or last) match; None while it is played.
    MatchEndCause PlayerEndCause() const { return _endCause; }
    /// What the current match, won, earned and moved (committed in the frame after its
    /// game over); null until then, and for a match not won.
    const Data::MatchOutcome* Outcome() const { return _outcome ? &*_outcome : nullptr; }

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
    /// Handlers of the score events: enter the action in the current match's record.
    void OnActionScored(const Contestant* subject, Data::GameScoreAction action);
    void OnActionTimed(const Contestant* subject, Data::GameScoreAction action, float seconds);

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
    /// Decides the won match a frame after its game over, once every handler of it has
    /// read the stage played.
    Engine::Routine DecideAfterGameOver(int serial);
    /// The first holder of a round: the player, or in a newcomer's match the living rival
    /// farthest from the player (the most time to learn the controls before it comes).
    Contestant* FirstHolder() const;
    /// Keeps the first cause given for the current match.
    void EndCause(MatchEndCause cause);

    bool _isInTransition = false;
    int _matchSerial = 0; ///< counts game state entries; delayed calls of an ended match lapse
    bool _newcomerMatch = false;
    MatchEndCause _endCause = MatchEndCause::None;
    std::unique_ptr<Data::GameData> _gameData;
    std::optional<Data::MatchOutcome> _outcome;
};

} // namespace Tumbledome
