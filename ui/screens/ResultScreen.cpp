/*
 * Takes an end-of-match screen from its show to the menu. ShowScreen hides the continue control, a
 * reveal brings it out, and Continue starts the fade whose end requests the menu state.
 * _continuing blocks a second press during that path, and _showing ties a delayed reveal to the
 * show that asked for it.
 */
#include "ui/screens/ResultScreen.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "foundation/lifecycle/PlayerChoices.h"
#include "foundation/statemachine/StateMachineDescription.h"
#include "ui/framework/LevelTransition.h"

namespace Tumbledome::UI {

void ResultScreen::Continue() {
    if (_continuing || !IsVisible()) return;
    _continuing = true;
    Events::PlayerChoices::Make(*this, Events::PlayerChoice::Continue, [this] { StartRoutine(FadeOutAndLeave()); });
}

Engine::Routine ResultScreen::FadeOutAndLeave() {
    co_await LevelTransition::Instance().FadeOut(0.0f);
    // Cleared even when no state machine or menu state is set, so the screen can continue again at
    // a later show.
    _continuing = false;
    if (stateMachine && menuState) stateMachine->StartTransition(menuState);
}

void ResultScreen::ShowScreen() {
    // Before the show: a transition that finishes at once runs OnShow inside it.
    ++_showing;
    if (continueButton) continueButton->gameObject().SetActive(false);
    GameStateScreen::ShowScreen();
}

bool ResultScreen::IsContinueShown() const { return !continueButton || continueButton->gameObject().ActiveSelf(); }

void ResultScreen::RevealContinue() {
    if (!continueButton || !IsVisible()) return;
    Engine::SceneObject& button = continueButton->gameObject();
    if (button.ActiveSelf()) return;
    button.SetActive(true);
    button.transform().LocalScale(Engine::Vec3{0.6f});
    Engine::Tweens::Scale(button.transform(), Engine::Vec3{1.0f}, 0.2f);
}

void ResultScreen::RevealContinueAfter(float seconds) { StartRoutine(RevealLater(seconds, _showing)); }

Engine::Routine ResultScreen::RevealLater(float seconds, int showing) {
    co_await Engine::WaitSeconds{seconds};
    // A reveal started in show 1 finds _showing at 2 once the screen has been shown again, and
    // does nothing. A screen merely hidden is caught by RevealContinue's own visibility check.
    if (showing == _showing) RevealContinue();
}

} // namespace Tumbledome::UI
