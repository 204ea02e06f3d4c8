/*
 * Runs a panel's showing and hiding through two transitions and switches its canvas group's
 * touches around them. Awake settles the group and both transitions, Start then picks the first
 * Show or Hide, and each later call hands its transition a callback that finalizes the panel
 * before the caller's own callback runs.
 */
#include "ui/framework/UIBehaviour.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

#include <fmt/format.h>

#include <vector>

namespace Kestrelworks::Internal::UIManager {

void UIBehaviour::Awake() {
    Engine::CanvasGroup* group = GetComponent<Engine::CanvasGroup>();
    if (!group) group = &gameObject().AddComponent<Engine::CanvasGroup>();
    m_canvasGroup = group;
    group->BlocksRaycasts(false);

    if (showTransition && hideTransition) return;
    // Collected once, before anything is added: a panel without transitions must end up
    // with two separate basic ones, not one found twice.
    std::vector<UITransition*> found;
    for (UITransition* t : gameObject().GetComponents<UITransition>()) {
        // A component already marked for destruction is passed over, as a reference to it would
        // soon be empty.
        if (!t->IsDestroyRequested()) found.push_back(t);
    }
    if (!showTransition) {
        showTransition = !found.empty() ? found[0] : &gameObject().AddComponent<UITransitionBasic>();
    }
    if (!hideTransition) {
        // Taken by position even if showTransition was set by hand: with a single component
        // present, hiding still gets a new basic transition.
        hideTransition = found.size() >= 2 ? found[1] : &gameObject().AddComponent<UITransitionBasic>();
    }
}

void UIBehaviour::Start() {
    if (showAtStart) {
        Show();
    } else {
        Hide();
    }
}

void UIBehaviour::Show() { Show(Action{}); }

void UIBehaviour::Show(Action callback) {
    UITransition* transition = showTransition.Get();
    if (!transition) {
        Engine::Log::Warning(fmt::format("Panel '{}' has no show transition", gameObject().Name()),
                             Engine::LogCategory::Ui);
        // The callback is dropped here, so a caller waiting for it is not told.
        return;
    }
    // The panel may be gone when the transition finishes; then only its finalizing is skipped and
    // the callback still runs.
    Engine::Ref<UIBehaviour> self(this);
    transition->StartTransitionShow([self, callback = std::move(callback)] {
        if (UIBehaviour* panel = self.Get()) panel->FinalizeShow();
        if (callback) callback();
    });
}

void UIBehaviour::FinalizeShow() {
    if (Engine::CanvasGroup* group = m_canvasGroup.Get()) group->BlocksRaycasts(true);
}

void UIBehaviour::Hide() { Hide(Action{}); }

void UIBehaviour::Hide(Action callback) {
    // Done before the transition is looked up, so touches stop even when there is none to run.
    if (Engine::CanvasGroup* group = m_canvasGroup.Get()) group->BlocksRaycasts(false);
    UITransition* transition = hideTransition.Get();
    if (!transition) {
        Engine::Log::Warning(fmt::format("Panel '{}' has no hide transition", gameObject().Name()),
                             Engine::LogCategory::Ui);
        return;
    }
    Engine::Ref<UIBehaviour> self(this);
    transition->StartTransitionHide([self, callback = std::move(callback)] {
        if (UIBehaviour* panel = self.Get()) panel->FinalizeHide();
        if (callback) callback();
    });
}

void UIBehaviour::FinalizeHide() {}

bool UIBehaviour::AcceptsTouches() const {
    const Engine::CanvasGroup* group = m_canvasGroup.Get();
    return group && group->BlocksRaycasts();
}

} // namespace Kestrelworks::Internal::UIManager
