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

std::string CurrentState(Engine::World& world) {
    using Kestrelworks::Internal::GameState::StateMachineManager;
    auto* manager = world.OfType<StateMachineManager>().First();
    if (!manager || !manager->Runner() || !manager->Runner()->CurrentState()) return {};
    return manager->Runner()->CurrentState()->Name();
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
    const std::string state = CurrentState(gameObject().GetWorld());
    const int finished = recorder->FinishedMatches();
    if (state == "Menu") {
        if (finished >= matchesWanted) {
            _done = true;
        } else if (pressPlay && _pressedForMatch < finished && PressIfReady(kPlayButtonName)) {
            _pressedForMatch = finished;
        }
    } else if (pressContinue && (state == "Win" || state == "Lose") && _continuedForMatch < finished) {
        if (PressIfReady(kContinueButtonName)) _continuedForMatch = finished;
    }
}

} // namespace Content
