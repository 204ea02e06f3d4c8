#include "content/headless/MenuDriver.h"

#include "content/headless/MatchRecorder.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "foundation/statemachine/IStateBehaviour.h"
#include "foundation/statemachine/StateMachineManager.h"
#include "foundation/statemachine/StateMachineRunner.h"

namespace Content {

namespace {

const Kestrelworks::Internal::GameState::IStateBehaviour* CurrentState(Engine::World& world) {
    using Kestrelworks::Internal::GameState::StateMachineManager;
    auto* manager = world.OfType<StateMachineManager>().First();
    return manager && manager->Runner() ? manager->Runner()->CurrentState() : nullptr;
}

} // namespace

bool MenuDriver::PressIfReady(const std::string& buttonName) {
    for (Engine::Button* button : gameObject().GetWorld().OfType<Engine::Button>()) {
        if (button->gameObject().Name() == buttonName && button->IsInteractable()) {
            button->Press();
            return true;
        }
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
        } else if (pressPlay && _pressedForMatch < finished && PressIfReady(kPlayButtonName)) {
            _pressedForMatch = finished;
        }
    } else if (pressContinue && _screen == Screen::Result && _continuedForMatch < finished) {
        if (PressIfReady(kContinueButtonName)) _continuedForMatch = finished;
    }
}

} // namespace Content
