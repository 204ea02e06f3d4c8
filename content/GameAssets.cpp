/*
 * Creates the assets that the game's systems share by pointer: the four game states with their
 * entry and exit events, the state machine that links them, and the data values and events. The
 * whole set is made on the first Get and kept for the rest of the run, so values written in one
 * match stay until they are overwritten or ResetValues puts them back.
 */
#include "content/GameAssets.h"

#include "engine/core/DataAsset.h"
#include "foundation/statemachine/EventStateBehaviour.h"

namespace Content {

namespace {

using Engine::AssetRegistry;

// A state whose entry and exit raise the two given events.
GS::State* MakeState(const std::string& name, DB::Event*& enter, DB::Event*& exit) {
    // The events go out through the reference parameters, so the GameAssets fields point at the
    // very events the state raises. "Menu" gives MenuEnter, MenuExit and the behaviour MenuEvents.
    enter = &AssetRegistry::Create<DB::Event>(name + "Enter");
    exit = &AssetRegistry::Create<DB::Event>(name + "Exit");
    GS::State& state = AssetRegistry::Create<GS::State>(name);
    auto behaviour = std::make_unique<GS::StateBehaviours::EventStateBehaviour>(name + "Events");
    behaviour->onEnter = enter;
    behaviour->onExit = exit;
    state.stateBehaviours.push_back(std::move(behaviour));
    return &state;
}

GameAssets Create() {
    GameAssets a;
    a.menuState = MakeState("Menu", a.menuEnter, a.menuExit);
    a.gameState = MakeState("Game", a.gameEnter, a.gameExit);
    a.winState = MakeState("Win", a.winEnter, a.winExit);
    a.loseState = MakeState("Lose", a.loseEnter, a.loseExit);

    a.stateMachine = &AssetRegistry::Create<GS::StateMachineDescription>("GameStateMachine");
    a.stateMachine->_startingState = a.menuState;
    // The graph is a loop, Menu to Game to Win or Lose and back to Menu: no transition leads from
    // a result straight into a new game.
    a.stateMachine->AddTransition(a.menuState, a.gameState, GS::TransitionMode::Manual);
    a.stateMachine->AddTransition(a.gameState, a.winState, GS::TransitionMode::Manual);
    a.stateMachine->AddTransition(a.gameState, a.loseState, GS::TransitionMode::Manual);
    // The way back is taken from the result screens.
    a.stateMachine->AddTransition(a.winState, a.menuState, GS::TransitionMode::Manual);
    a.stateMachine->AddTransition(a.loseState, a.menuState, GS::TransitionMode::Manual);

    a.currentRound = &AssetRegistry::Create<DB::BasicTypes::IntData>("currentRound");
    a.remainingSeconds = &AssetRegistry::Create<DB::BasicTypes::IntData>("remainingSeconds");
    a.timerOver = &AssetRegistry::Create<DB::Event>("timerOver");
    a.gameActionAdded = &AssetRegistry::Create<DB::Event>("gameActionAdded");
    a.characterSizeUp = &AssetRegistry::Create<DB::Event>("characterSizeUp");
    a.characterPushed = &AssetRegistry::Create<DB::Event>("characterPushed");
    a.playerCanCharge = &AssetRegistry::Create<DB::BasicTypes::BoolData>("playerCanCharge");
    a.joystickAxis = &AssetRegistry::Create<DB::BasicTypes::Vector2Data>("joystickAxis");
    a.joystickHeld = &AssetRegistry::Create<DB::BasicTypes::BoolData>("joystickHeld");
    a.leaderChanged = &AssetRegistry::Create<Tumbledome::Data::CharacterEvent>("onLeaderChanged");
    a.teamScored = &AssetRegistry::Create<Tumbledome::Data::TeamEvent>("teamScored");
    return a;
}

} // namespace

// Lists the five data assets by hand; a new one has to be added here too, or it keeps its last
// value.
void GameAssets::ResetValues() {
    currentRound->Value(currentRound->m_editorValue);
    remainingSeconds->Value(remainingSeconds->m_editorValue);
    playerCanCharge->Value(playerCanCharge->m_editorValue);
    joystickAxis->Value(joystickAxis->m_editorValue);
    joystickHeld->Value(joystickHeld->m_editorValue);
}

GameAssets& GameAssets::Get() {
    // A local static is initialised once, on the first call, so later calls create no second set.
    static GameAssets assets = Create();
    return assets;
}

} // namespace Content
