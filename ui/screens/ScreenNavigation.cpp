#include "ui/screens/ScreenNavigation.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/framework/FadeCover.h"
#include "ui/screens/MainMenuScreen.h"
#include "ui/screens/QuitQuestion.h"
#include "ui/screens/ResultScreen.h"

namespace Tumbledome::UI {

bool ScreenNavigation::Reachable(const Engine::Button* button) const {
    if (!button || !button->IsInteractable()) return false;
    if (!Engine::CanvasGroup::AllowsRaycasts(button->gameObject())) return false;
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
    QuitQuestion* question = quitQuestion.Get();
    if (question && question->IsOpen()) return Click(question->noButton.Get());
    if (Engine::Button* proceed = ShownResultContinue()) return Click(proceed);
    if (question && menu && menu->IsVisible() && Reachable(playButton.Get())) {
        question->Open();
        return true;
    }
    return false;
}

bool ScreenNavigation::Confirm() {
    QuitQuestion* question = quitQuestion.Get();
    if (question && question->IsOpen()) return Click(question->yesButton.Get());
    if (Engine::Button* proceed = ShownResultContinue()) return Click(proceed);
    if (menu && menu->IsVisible()) return Click(playButton.Get());
    return false;
}

void ScreenNavigation::Update() {
    if (_queued.empty()) return;
    const std::vector<Press> presses = std::move(_queued);
    _queued.clear();
    for (Press press : presses) {
        if (press == Press::Back) Back();
        else Confirm();
    }
}

} // namespace Tumbledome::UI
