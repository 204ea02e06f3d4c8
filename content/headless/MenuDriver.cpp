/*
 * Stands in for the user between matches: each frame it works out which screen is up and presses
 * play or continue when that is due. It takes the number of finished matches from the
 * MatchRecorder and remembers the number it last pressed for, so each screen gets one successful
 * press.
 */
#include "content/headless/MenuDriver.h"

#include "content/headless/MatchRecorder.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "foundation/statemachine/IStateBehaviour.h"
#include "foundation/statemachine/StateMachineManager.h"
#include "foundation/statemachine/StateMachineRunner.h"
#include "ui/screens/ScreenNavigation.h"

namespace Content {

namespace {

const Kestrelworks::Internal::GameState::IStateBehaviour* CurrentState(Engine::World& world) {
    using Kestrelworks::Internal::GameState::StateMachineManager;
    auto* manager = world.OfType<StateMachineManager>().First();
    return manager && manager->Runner() ? manager->Runner()->CurrentState() : nullptr;
}

} // namespace

// Asked every frame while a menu or result screen waits: the controls are those the
// screens' navigation was built with, so no button is told by its name.
bool MenuDriver::PressIfReady(Control control) {
    const auto* navigation = gameObject().GetWorld().OfType<Tumbledome::UI::ScreenNavigation>().First();
    if (!navigation) return false;
    const auto pressed = [](Engine::Button* button) {
        if (!button || button->IsDestroyRequested() || !button->gameObject().ActiveInHierarchy() ||
            !button->IsInteractable())
            return false;
        button->Press();
        return true;
    };
    if (control == Control::Play) return pressed(navigation->playButton.Get());
    for (const auto& result : navigation->results) {
        // Several result screens may be listed, so the search goes on until one button takes the
        // press.
        if (pressed(result.continueButton.Get())) return true;
    }
    return false;
}

void MenuDriver::Update() {
    if (_done || !recorder) return;
    // The state's name is read when the state changes, not every frame.
    if (const auto* state = CurrentState(gameObject().GetWorld()); state != _state) {
        _state = state;
        const std::string name = state ? state->Name() : std::string();
        _screen = name == "Menu" ? Screen::Menu : name == "Win" || name == "Lose" ? Screen::Result : Screen::Other;
    }
    const int finished = recorder->FinishedMatches();
    if (_screen == Screen::Menu) {
        if (finished >= matchesWanted) {
            _done = true;
        } else if (pressPlay && _pressedForMatch < finished && PressIfReady(Control::Play)) {
            // Set only after a press that went through, so a button that isn't ready is tried
            // again next frame. The start value of -1 lets play be pressed with 0 matches
            // finished, while the continue counter starts at 0 and so waits for a first result.
            _pressedForMatch = finished;
        }
    } else if (pressContinue && _screen == Screen::Result && _continuedForMatch < finished) {
        if (PressIfReady(Control::Continue)) _continuedForMatch = finished;
    }
}

} // namespace Content
