#pragma once
// The main menu, shown during the menu state: the tournament header and the play
// control. When the level has been loaded on entering the menu, the scene is revealed by
// the fade half a second of real time later.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "ui/framework/GameStateScreen.h"

namespace Kestrelworks::Internal::GameState {
class State;
class StateMachineDescription;
} // namespace Kestrelworks::Internal::GameState

namespace Tumbledome::UI {

class TournamentInfo;

class MainMenuScreen : public GameStateScreen {
public:
    Kestrelworks::Internal::GameState::StateMachineDescription* stateMachine = nullptr;
    Kestrelworks::Internal::GameState::State* gameState = nullptr; ///< where the play control leads
    Engine::Ref<TournamentInfo> tournamentInfo;

    /// The play control's action: asks the state machine for the game state (a player's
    /// choice: see PlayerChoices).
    void GoToGame();

protected:
    /// Starts the fade-in that reveals the freshly loaded level.
    void OnLoadLevel() override;
    /// Refreshes the tournament header.
    void OnShow() override;

private:
    Engine::Routine RevealLevel();
    void StartGame();
    bool _playChosen = false; ///< a deferred choice is on its way
};

} // namespace Tumbledome::UI
