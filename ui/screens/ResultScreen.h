#pragma once
// What the two end-of-match screens share (win and lose states): a continue control
// that covers the scene with the fade and then asks for the menu state, whose level load
// reveals the scene again. The control is hidden when the screen is shown and appears
// when the screen says so (after its delay, or once its result has played), so a finger
// still on the stick when the match ends does not skip the result.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "ui/framework/GameStateScreen.h"

namespace Engine {
class Button;
}

namespace Kestrelworks::Internal::GameState {
class State;
class StateMachineDescription;
} // namespace Kestrelworks::Internal::GameState

namespace Tumbledome::UI {

class ResultScreen : public GameStateScreen {
public:
    Kestrelworks::Internal::GameState::StateMachineDescription* stateMachine = nullptr;
    Kestrelworks::Internal::GameState::State* menuState = nullptr; ///< where continue leads
    Engine::Ref<Engine::Button> continueButton;                    ///< optional; shown by RevealContinue

    /// The continue control's action: fade out, then request the menu state. Presses
    /// while a continue is under way are ignored.
    void Continue();
    /// The same under its other name (the control's binding).
    void FadeOut() { Continue(); }
    /// True from a Continue until its request has been made.
    bool IsContinuing() const { return _continuing; }
    /// Whether the continue control is out.
    bool IsContinueShown() const;

    /// Hides the continue control at every show.
    void ShowScreen() override;

protected:
    /// Brings the continue control out.
    void RevealContinue();
    /// Brings it out after `seconds` of game time, unless the screen was hidden meanwhile.
    void RevealContinueAfter(float seconds);

private:
    Engine::Routine FadeOutAndLeave();
    Engine::Routine RevealLater(float seconds, int showing);

    bool _continuing = false;
    int _showing = 0; ///< counts shows: a reveal meant for an earlier one lapses
};

} // namespace Tumbledome::UI
