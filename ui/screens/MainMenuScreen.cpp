/*
 * Passes a press of the play control to the state machine by way of PlayerChoices, and fades the
 * level in once it has loaded.
 */
#include "ui/screens/MainMenuScreen.h"

#include "foundation/lifecycle/PlayerChoices.h"
#include "foundation/statemachine/StateMachineDescription.h"
#include "ui/framework/LevelTransition.h"
#include "ui/screens/TournamentInfo.h"

namespace Tumbledome::UI {

namespace {

constexpr float kRevealDelay = 0.5f; // real seconds between the load and the fade-in

} // namespace

void MainMenuScreen::GoToGame() {
    // Further presses are dropped until the callback below has run.
    if (_playChosen) return;
    _playChosen = true;
    Events::PlayerChoices::Make(*this, Events::PlayerChoice::Play, [this] {
        // Cleared before StartGame, so the control works again even if no transition starts.
        _playChosen = false;
        StartGame();
    });
}

void MainMenuScreen::StartGame() {
    if (stateMachine && gameState) stateMachine->StartTransition(gameState);
}

void MainMenuScreen::OnLoadLevel() {
    GameStateScreen::OnLoadLevel();
    StartRoutine(RevealLevel());
}

void MainMenuScreen::OnShow() {
    if (tournamentInfo) tournamentInfo->Refresh();
}

Engine::Routine MainMenuScreen::RevealLevel() { co_await LevelTransition::Instance().FadeIn(kRevealDelay); }

} // namespace Tumbledome::UI
