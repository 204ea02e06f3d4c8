/*
 * Shows and hides two tutorial hints: a looping gesture with a caption, and a text message. Each
 * request either acts at once or waits in a routine and then takes the same immediate path,
 * ToggleNow or MessageNow. Gestures fade through a canvas group while an animator trigger picks
 * the movement; messages are moved wholly by their own animator. Whether a message is up is read
 * from its background's active state, not from a flag here.
 */
#include "services/tutorial/TutorialManager.h"

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "foundation/i18n/LocalizedText.h"

#include <algorithm>

namespace Kestrelworks::Internal::TutorialManager {

using Engine::Animator;

// Hashed once and reused for each trigger. The names must match the parameters listed in the two
// AnimatorNeeds methods below.
TutorialManager::TutorialManager()
    : swipeUpHash(Animator::StringToHash("swipeUp")), swipeRightHash(Animator::StringToHash("swipeRight")),
      tapTapHash(Animator::StringToHash("tapTap")), holdHash(Animator::StringToHash("hold")),
      holdOrTapHash(Animator::StringToHash("holdOrTap")), holdDragHash(Animator::StringToHash("holdDrag")),
      showMessageHash(Animator::StringToHash("showMessage")), hideMessageHash(Animator::StringToHash("hideMessage")) {}

void TutorialManager::Awake() {
    if (gesturesCanvasGroup) gesturesCanvasGroup->Alpha(0.0f);
    // The message animator stays off until the first SimpleMessage call turns it on.
    if (customMessageAnimator) customMessageAnimator->Enabled(false);
    if (customMessageParentBG) customMessageParentBG->SetActive(false);
}

int TutorialManager::GetParameter(TutorialPhases tutorialPhase) const {
    switch (tutorialPhase) {
    case TutorialPhases::SWIPE_UP:
        return swipeUpHash;
    case TutorialPhases::SWIPE_RIGHT:
        return swipeRightHash;
    case TutorialPhases::TAP_TAP:
        return tapTapHash;
    case TutorialPhases::HOLD:
        return holdHash;
    case TutorialPhases::HOLD_OR_TAP:
        return holdOrTapHash;
    case TutorialPhases::HOLD_DRAG:
        return holdDragHash;
    }
    // A value outside the enumeration falls back to the upward swipe.
    return swipeUpHash;
}

void TutorialManager::ToggleGestureTutorial(TutorialPhases tutorialPhase, bool show, float fadeTime, float delay,
                                            std::string customText) {
    // The wait leaves the current hint untouched until it is over. Zero or negative delays act
    // within this call.
    if (delay > 0.0f) {
        StartRoutine(ToggleDelay(tutorialPhase, show, fadeTime, delay, std::move(customText)));
        return;
    }
    ToggleNow(tutorialPhase, show, fadeTime, customText);
}

// The text is taken by value because the routine outlives the call that started it; a reference
// could dangle by the time the wait ends.
Engine::Routine TutorialManager::ToggleDelay(TutorialPhases tutorialPhase, bool show, float fadeTime, float delay,
                                             std::string customText) {
    co_await Engine::WaitSeconds{delay};
    ToggleNow(tutorialPhase, show, fadeTime, customText);
}

void TutorialManager::ToggleNow(TutorialPhases tutorialPhase, bool show, float fadeTime,
                                const std::string& customText) {
    // A delayed toggle calls this from its own routine: that routine ends when this step
    // returns, and the fade started below survives the stop.
    StopAllRoutines();
    // Hiding only fades. The caption and the animator are left alone, so the gesture keeps moving
    // while it disappears.
    if (!show) {
        StartRoutine(ChangeCanvasGroupAlpha(0.0f, fadeTime));
        return;
    }
    if (gesturesText)
        Tumbledome::I18n::Show(*gesturesText, customText.empty() ? std::string(kDefaultCaption) : customText);
    StartRoutine(ChangeCanvasGroupAlpha(1.0f, fadeTime));
    if (Animator* animator = gesturesAnimator.Get()) {
        // Rebind resets the animator before the trigger is set, so the gesture starts afresh even
        // when another, or the same one, was playing.
        animator->Rebind();
        animator->SetTrigger(GetParameter(tutorialPhase));
    }
}

Engine::Routine TutorialManager::ChangeCanvasGroupAlpha(float alphaTarget, float time) {
    Engine::CanvasGroup* group = gesturesCanvasGroup.Get();
    if (!group) co_return;
    // Starting from the present alpha lets a fade reverse midway without a jump.
    const float from = group->Alpha();
    float elapsed = 0.0f;
    // A time of 0 or less skips the loop, and with it the division by time, and the target is set
    // at once.
    while (elapsed < time) {
        elapsed += Engine::Time::DeltaTime();
        // Fetched again after each wait, since the group may be destroyed while the routine
        // sleeps. Fading from 0 to 1 over 0.5 seconds gives alpha 0.5 at 0.25 seconds.
        if (Engine::CanvasGroup* g = gesturesCanvasGroup.Get())
            g->Alpha(std::clamp(from + (alphaTarget - from) * (elapsed / time), 0.0f, 1.0f));
        co_await Engine::NextFrame{};
    }
    if (Engine::CanvasGroup* g = gesturesCanvasGroup.Get()) g->Alpha(alphaTarget);
}

void TutorialManager::SimpleMessage(bool show, std::string message, float delay) {
    // Needed because Awake disabled it. This happens at the call, before any delay has run.
    if (customMessageAnimator) customMessageAnimator->Enabled(true);
    if (delay > 0.0f) {
        // The message is moved into the routine, which needs its own copy for the length of the
        // wait.
        StartRoutine(SimpleMessageDelay(show, std::move(message), delay));
        return;
    }
    MessageNow(show, message);
}

Engine::Routine TutorialManager::SimpleMessageDelay(bool show, std::string message, float delay) {
    co_await Engine::WaitSeconds{delay};
    MessageNow(show, message);
}

void TutorialManager::MessageNow(bool show, const std::string& message) {
    Animator* animator = customMessageAnimator.Get();
    if (show) {
        if (messageText) Tumbledome::I18n::Show(*messageText, message);
        // Setting the trigger again would restart the slide-in of a message already on screen.
        if (MessageShown()) return; // only the text changes
        if (animator) {
            animator->Rebind();
            animator->SetTrigger(showMessageHash);
        }
        return;
    }
    // The text is not changed on hiding, so the old words stay on the message as it slides away,
    // and the message argument is ignored.
    if (animator) {
        animator->Rebind();
        animator->SetTrigger(hideMessageHash);
    }
}

bool TutorialManager::MessageShown() const { return customMessageParentBG && customMessageParentBG->ActiveSelf(); }

const Engine::AnimatorNeeds& TutorialManager::GesturesAnimatorNeeds() {
    using Type = Engine::AnimatorParameterType;
    // Built on the first call and kept for the run, so the returned reference stays valid. A new
    // gesture needs an entry here, a hash in the constructor and a case in GetParameter.
    static const Engine::AnimatorNeeds needs{{},
                                             {{"swipeUp", Type::Trigger},
                                              {"swipeRight", Type::Trigger},
                                              {"tapTap", Type::Trigger},
                                              {"hold", Type::Trigger},
                                              {"holdOrTap", Type::Trigger},
                                              {"holdDrag", Type::Trigger}},
                                             {}};
    return needs;
}

const Engine::AnimatorNeeds& TutorialManager::MessageAnimatorNeeds() {
    using Type = Engine::AnimatorParameterType;
    // Both names are hashed in the constructor and fired by MessageNow; renaming one means
    // changing it in both places.
    static const Engine::AnimatorNeeds needs{{}, {{"showMessage", Type::Trigger}, {"hideMessage", Type::Trigger}}, {}};
    return needs;
}

} // namespace Kestrelworks::Internal::TutorialManager

// Each call flips between showing and hiding the upward swipe. Showing waits one second and fades
// in over 0.5; hiding has no delay, so it runs at once, fades over 0.25 and also cancels a showing
// that is still waiting.
void TutorialTriggerExample::OKAY() {
    using Kestrelworks::Internal::TutorialManager::TutorialManager;
    check = !check;
    TutorialManager::Instance().ToggleGestureTutorial(TutorialManager::TutorialPhases::SWIPE_UP, check,
                                                      check ? 0.5f : 0.25f, check ? 1.0f : 0.0f, "OMG !");
}
