#pragma once
// The game's data assets: observable values, events and the state machine, created once
// per process (data assets outlive scenes) and shared by every scene that is built.
#include "foundation/databank/CharacterEvent.h"
#include "foundation/databank/DataTypes.h"
#include "foundation/databank/Event.h"
#include "foundation/databank/TeamEvent.h"
#include "foundation/statemachine/State.h"
#include "foundation/statemachine/StateMachineDescription.h"

namespace Content {

namespace DB = Kestrelworks::Internal::DataBank;
namespace GS = Kestrelworks::Internal::GameState;

struct GameAssets {
    // Game states and the machine that joins them.
    GS::State* menuState = nullptr;
    GS::State* gameState = nullptr;
    GS::State* winState = nullptr;
    GS::State* loseState = nullptr;
    GS::StateMachineDescription* stateMachine = nullptr;

    // Entry and exit events of the states, to which the scene binds operations.
    DB::Event* menuEnter = nullptr;
    DB::Event* menuExit = nullptr;
    DB::Event* gameEnter = nullptr;
    DB::Event* gameExit = nullptr;
    DB::Event* winEnter = nullptr;
    DB::Event* winExit = nullptr;
    DB::Event* loseEnter = nullptr;
    DB::Event* loseExit = nullptr;

    // Values and signals the game writes or raises.
    DB::BasicTypes::IntData* currentRound = nullptr;
    DB::BasicTypes::IntData* remainingSeconds = nullptr;
    DB::Event* timerOver = nullptr;
    DB::Event* gameActionAdded = nullptr;
    DB::Event* characterSizeUp = nullptr;
    DB::Event* characterPushed = nullptr;
    DB::BasicTypes::BoolData* playerCanCharge = nullptr;
    DB::BasicTypes::Vector2Data* joystickAxis = nullptr;
    DB::BasicTypes::BoolData* joystickHeld = nullptr;
    /// The leaderboard's leader (null: nobody), raised at every refresh; the camera's
    /// lock on the leader listens to it.
    Tumbledome::Data::CharacterEvent* leaderChanged = nullptr;
    /// Raised by a goal with its team when a ball enters it (goals arena).
    Tumbledome::Data::TeamEvent* teamScored = nullptr;

    /// The assets, created on first use.
    static GameAssets& Get();
    /// Puts every value back to its authored start, as a fresh start of the game would
    /// find it (values live for the process; a second run in one process must not
    /// inherit the first one's).
    void ResetValues();
};

} // namespace Content
