/*
 * Turns a back or confirm press into one action by asking the screens in a fixed order and
 * stopping at the first that claims it, so the order of the checks decides which screen wins when
 * several are open. Queued presses reach Back, Confirm, Move and Tab through Update, while a
 * direct call acts immediately. Buttons this class presses itself go through Click, which refuses
 * those that Reachable finds blocked.
 */
#include "ui/screens/ScreenNavigation.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "services/configurator/UIConfigurator.h"
#include "ui/framework/FadeCover.h"
#include "ui/screens/FocusNavigator.h"
#include "ui/screens/MainMenuScreen.h"
#include "ui/screens/PauseMenu.h"
#include "ui/screens/QuitQuestion.h"
#include "ui/screens/ReplaysScreen.h"
#include "ui/screens/ResultScreen.h"
#include "ui/screens/SettingsScreen.h"

namespace Tumbledome::UI {

bool ScreenNavigation::Reachable(const Engine::Button* button) const {
    if (!button || !button->IsInteractable()) return false;
    if (!Engine::CanvasGroup::AllowsRaycasts(button->gameObject())) return false;
    // The cover blocks as soon as it shows at all: an alpha of 0.05 already refuses the press.
    // Without a cover nothing is held back here.
    return !cover || cover->CoverAlpha() <= 0.0f;
}

bool ScreenNavigation::Click(Engine::Button* button) const {
    if (!Reachable(button)) return false;
    button->Press();
    return true;
}

Engine::Button* ScreenNavigation::ShownResultContinue() const {
    for (const ResultControls& result : results) {
        if (result.screen && result.screen->IsVisible()) return result.continueButton.Get();
    }
    return nullptr;
}

bool ScreenNavigation::Back() {
    using Kestrelworks::Internal::ParametersEditor::UIConfigurator;
    if (UIConfigurator* tuning = UIConfigurator::Instance.Get(); tuning && tuning->IsOpen()) {
        tuning->ShowIdle();
        return true;
    }
    QuitQuestion* question = quitQuestion.Get();
    // An open question keeps the press even if its button cannot be reached: Click then returns
    // false and no later screen is tried.
    if (question && question->IsOpen()) return Click(question->noButton.Get());
    // One call serves both a running round that can be paused and one already paused. It comes
    // ahead of the settings, so while the game is paused the press goes to PauseMenu::Back even
    // with the settings open.
    if (PauseMenu* paused = pause.Get(); paused && (paused->IsPaused() || paused->CanPause())) return paused->Back();
    if (SettingsScreen* screen = settings.Get(); screen && screen->IsOpen()) {
        screen->Close();
        return true;
    }
    if (ReplaysScreen* screen = replays.Get(); screen && screen->IsOpen()) {
        screen->Close();
        return true;
    }
    if (Engine::Button* proceed = ShownResultContinue()) return Click(proceed);
    // The play button stands in for the whole menu: while a tap could not reach it, the question
    // does not open either.
    if (question && menu && menu->IsVisible() && Reachable(playButton.Get())) {
        question->Open();
        return true;
    }
    return false;
}

bool ScreenNavigation::Move(int dx, int dy) {
    FocusNavigator* navigator = focus.Get();
    if (!navigator) return false;
    const PauseMenu* round = pause.Get();
    if (round && round->CanPause() && !round->IsPaused()) return false; // the arrows steer
    return navigator->Move(dx, dy);
}

bool ScreenNavigation::Tab(bool forward) {
    FocusNavigator* navigator = focus.Get();
    if (!navigator) return false;
    const PauseMenu* round = pause.Get();
    if (round && round->CanPause() && !round->IsPaused()) return false;
    return navigator->Next(forward);
}

bool ScreenNavigation::Confirm() {
    // When nothing focused takes the press, it falls through to the default control of the screen
    // shown.
    if (FocusNavigator* navigator = focus.Get(); navigator && navigator->PressFocused()) return true;
    QuitQuestion* question = quitQuestion.Get();
    if (question && question->IsOpen()) return Click(question->yesButton.Get());
    if (Engine::Button* proceed = ShownResultContinue()) return Click(proceed);
    // The saved matches cover the menu: its play control is out of reach.
    if (ReplaysScreen* screen = replays.Get(); screen && screen->IsOpen()) return false;
    if (menu && menu->IsVisible()) return Click(playButton.Get());
    return false;
}

void ScreenNavigation::Update() {
    if (_queued.empty()) return;
    // The queue is emptied before any press runs, so a press queued by what these start waits for
    // the next Update and cannot disturb this loop.
    const std::vector<Queued> presses = std::move(_queued);
    _queued.clear();
    for (const Queued& queued : presses) {
        switch (queued.press) {
        case Press::Back:
            Back();
            break;
        case Press::Confirm:
            Confirm();
            break;
        case Press::Move:
            Move(queued.dx, queued.dy);
            break;
        case Press::Tab:
            // QueueTab keeps the direction in dx: 1 is forward, -1 backward.
            Tab(queued.dx > 0);
            break;
        }
    }
}

} // namespace Tumbledome::UI
