/*
 * Ties the menu's events to their effects: a level load starts the fade-in, showing refreshes the
 * header, and GoToGame requests the state change if both pointers are set.
 */
#include "ui/screens/MainMenuScreen.h"

#include "foundation/statemachine/StateMachineDescription.h"
#include "ui/framework/LevelTransition.h"
#include "ui/screens/TournamentInfo.h"

namespace Tumbledome::UI {

namespace {

constexpr float kRevealDelay = 0.5f; // real seconds between the load and the fade-in

} // namespace

void MainMenuScreen::GoToGame() {
    if (stateMachine && gameState) stateMachine->StartTransition(gameState);
}

void MainMenuScreen::OnLoadLevel() {
    GameStateScreen::OnLoadLevel();
    // Runs as a routine, so the load handler returns without waiting for the fade.
    StartRoutine(RevealLevel());
}

void MainMenuScreen::OnShow() {
    if (tournamentInfo) tournamentInfo->Refresh();
}

Engine::Routine MainMenuScreen::RevealLevel() { co_await LevelTransition::Instance().FadeIn(kRevealDelay); }

} // namespace Tumbledome::UI
