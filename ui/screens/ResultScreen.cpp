#include "ui/screens/ResultScreen.h"

#include "foundation/statemachine/StateMachineDescription.h"
#include "ui/framework/LevelTransition.h"

namespace Tumbledome::UI {

void ResultScreen::Continue() {
    if (_continuing || !IsVisible()) return;
    _continuing = true;
    StartRoutine(FadeOutAndLeave());
}

Engine::Routine ResultScreen::FadeOutAndLeave() {
    co_await LevelTransition::Instance().FadeOut(0.0f);
    _continuing = false;
    if (stateMachine && menuState) stateMachine->StartTransition(menuState);
}

} // namespace Tumbledome::UI
