#pragma once
// On-screen hints: an animated gesture with a caption, faded in and out, and a separate
// message that slides in and out. The caller picks the hint each time; the manager has
// no sequence of its own.
//
// The gesture animator takes one trigger per phase ("swipeUp", "swipeRight", "tapTap",
// "hold", "holdOrTap", and the game's own "holdDrag": press, then roll the finger about,
// the way the stick is used); a phase outside the list selects "swipeUp". The message
// animator takes "showMessage" and "hideMessage"; its animations switch the message's
// background on and off, and the background's active state tells whether it shows.
//
// Fades and delays are routines on the game clock (a pause holds them). An immediate
// toggle cancels whatever was pending or fading; delayed requests queue as routines of
// their own and cancel the others when their delay ends.
#include "engine/animation/AnimatorNeeds.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "foundation/i18n/Localization.h"
#include "foundation/lifecycle/Singleton.h"

#include <string>

namespace Engine {
class Animator;
class CanvasGroup;
class SceneObject;
class TextLabel;
} // namespace Engine

namespace Kestrelworks::Internal::TutorialManager {

class TutorialManager : public Utilities::Singleton<TutorialManager> {
public:
    enum class TutorialPhases { SWIPE_UP = 0, SWIPE_RIGHT = 1, TAP_TAP = 2, HOLD = 3, HOLD_OR_TAP = 4, HOLD_DRAG = 5 };

    /// The caption of a gesture shown without a text of its own, whatever the phase.
    static constexpr std::string_view kDefaultCaption = Tumbledome::I18n::Tx("SWIPE UP !");

    TutorialManager();

    /// The triggers the gestures' and the message's animator controllers must have.
    static const Engine::AnimatorNeeds& GesturesAnimatorNeeds();
    static const Engine::AnimatorNeeds& MessageAnimatorNeeds();

    Engine::Ref<Engine::Animator> gesturesAnimator;
    int swipeUpHash, swipeRightHash, tapTapHash, holdHash, holdOrTapHash, holdDragHash;
    Engine::Ref<Engine::Animator> customMessageAnimator;
    int showMessageHash, hideMessageHash;
    Engine::Ref<Engine::TextLabel> gesturesText;
    Engine::Ref<Engine::TextLabel> messageText;
    Engine::Ref<Engine::CanvasGroup> gesturesCanvasGroup;
    Engine::Ref<Engine::SceneObject> customMessageParentBG;

    /// The trigger id of the phase.
    int GetParameter(TutorialPhases tutorialPhase) const;
    /// Shows (fading in over `fadeTime` seconds, the phase's gesture looping) or hides
    /// the gesture hint, after `delay` seconds when it is above 0. An empty `customText`
    /// shows kDefaultCaption.
    void ToggleGestureTutorial(TutorialPhases tutorialPhase, bool show, float fadeTime, float delay,
                               std::string customText);
    /// Shows `message` (sliding in, or only replacing the text when it already shows) or
    /// hides the message, after `delay` seconds when it is above 0.
    void SimpleMessage(bool show, std::string message, float delay);

    /// Whether the message shows (its background is active).
    bool MessageShown() const;

    Engine::Routine ToggleDelay(TutorialPhases tutorialPhase, bool show, float fadeTime, float delay,
                                std::string customText);
    Engine::Routine SimpleMessageDelay(bool show, std::string message, float delay);
    Engine::Routine ChangeCanvasGroupAlpha(float alphaTarget, float time);

protected:
    void Awake() override;

private:
    void ToggleNow(TutorialPhases tutorialPhase, bool show, float fadeTime, const std::string& customText);
    void MessageNow(bool show, const std::string& message);
};

} // namespace Kestrelworks::Internal::TutorialManager

/// The maker's sample of a hint bound to an interface button: each press flips `check`
/// and shows the swipe-up hint ("OMG !", fading in over 0.5 s a second after the press)
/// or hides it (over 0.25 s, at once).
class TutorialTriggerExample : public Engine::Component {
public:
    bool check = false;
    void OKAY();
};
