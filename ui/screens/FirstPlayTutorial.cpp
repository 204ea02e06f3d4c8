/*
 * Runs the first-play hints through the shared tutorial manager. Enabling shows the gesture and
 * listens to the input axis; the first non-zero axis value hides the gesture and starts a routine
 * that waits for the player to hold the bomb before showing the pass message. Disabling
 * unsubscribes and clears whatever is on screen.
 */
#include "ui/screens/FirstPlayTutorial.h"

#include "engine/core/Time.h"
#include "foundation/databank/DataTypes.h"
#include "match/level/Level.h"
#include "services/tutorial/TutorialManager.h"

namespace Tumbledome::UI {

namespace {

using Kestrelworks::Internal::TutorialManager::TutorialManager;
using Phase = TutorialManager::TutorialPhases;

} // namespace

void FirstPlayTutorial::OnEnable() {
    _moved = false;
    TutorialManager::Instance().ToggleGestureTutorial(Phase::HOLD_DRAG, true, fadeSeconds, 0.0f, gestureCaption);
    if (joystickAxis) joystickAxis->OnValueChange().Add(this, &FirstPlayTutorial::OnAxisChanged);
}

void FirstPlayTutorial::OnDisable() {
    // Done before the manager check, whose early return would otherwise leave the handler
    // subscribed.
    if (joystickAxis) joystickAxis->OnValueChange().Remove(this, &FirstPlayTutorial::OnAxisChanged);
    if (!TutorialManager::HasInstance()) return;
    TutorialManager& tutorial = TutorialManager::Instance();
    tutorial.ToggleGestureTutorial(Phase::HOLD_DRAG, false, 0.0f, 0.0f, {});
    if (tutorial.MessageShown()) tutorial.SimpleMessage(false, {}, 0.0f);
}

void FirstPlayTutorial::OnAxisChanged(Engine::Vec2 axis) {
    // A zero axis is no movement, and _moved keeps later input from starting a second routine.
    if (_moved || (axis.x == 0.0f && axis.y == 0.0f)) return;
    _moved = true;
    TutorialManager& tutorial = TutorialManager::Instance();
    tutorial.ToggleGestureTutorial(Phase::HOLD_DRAG, false, fadeSeconds, 0.0f, {});
    StartRoutine(PassMessageWhileHolding());
}

bool FirstPlayTutorial::PlayerHoldsBomb() {
    // Asked every frame by the routine, so a missing level, player or contestant simply counts as
    // not holding the bomb.
    if (!Level::HasInstance()) return false;
    const ContestantControls* player = Level::Instance().Player();
    return player && player->Contestant() && player->Contestant()->HasBomb();
}

Engine::Routine FirstPlayTutorial::PassMessageWhileHolding() {
    // Telling the player to pass a bomb a rival holds would teach the wrong thing.
    while (!PlayerHoldsBomb()) co_await Engine::NextFrame{};
    TutorialManager::Instance().SimpleMessage(true, passMessage, 0.0f);
    float shown = 0.0f;
    // The time is checked once per frame, so the message ends on the first frame at or past
    // messageSeconds, or earlier when the bomb leaves the player.
    while (shown < messageSeconds && PlayerHoldsBomb()) {
        co_await Engine::NextFrame{};
        shown += Engine::Time::DeltaTime();
    }
    TutorialManager::Instance().SimpleMessage(false, {}, 0.0f);
}

} // namespace Tumbledome::UI
