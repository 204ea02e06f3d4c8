#pragma once
// A plain screen for the end of a match (win or lose state): a title and a continue
// control that covers the scene with the fade and then asks for the menu state, whose
// level load reveals the scene again.
#include "ui/framework/GameStateScreen.h"

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Kestrelworks::Internal::GameState {
class State;
class StateMachineDescription;
} // namespace Kestrelworks::Internal::GameState

namespace Tumbledome::UI {

class ResultScreen : public GameStateScreen {
public:
    Kestrelworks::Internal::GameState::StateMachineDescription* stateMachine = nullptr;
    Kestrelworks::Internal::GameState::State* menuState = nullptr; ///< where continue leads

    /// The continue control's action: fade out, then request the menu state. Presses
    /// while a continue is under way are ignored.
    void Continue();
    /// True from a Continue until its request has been made.
    bool IsContinuing() const { return _continuing; }

private:
    Engine::Routine FadeOutAndLeave();

    bool _continuing = false;
};

} // namespace Tumbledome::UI
