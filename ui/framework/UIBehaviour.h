#pragma once
// A panel of the interface that shows and hides through pluggable transitions and lets
// touches reach its subtree only while it is fully shown: from the end of its show
// transition to the start of its hide.
//
// At creation the panel takes the canvas group of its object (adding one) and blocks
// touches. Transitions that are not set are taken from the UITransition components of
// the same object, in their order there: the first shows, the second hides; whichever is
// still missing gets a new UITransitionBasic of its own. So a panel with one transition
// component shows with it and hides with a fresh basic transition, which deactivates the
// object; set both references to share one transition.
// At its first frame the panel shows (showAtStart) or hides.
//
// There is no cancellation: a hide started while a show still waits lets both callbacks
// run, each when its transition finishes.
#include "engine/core/Object.h"
#include "ui/framework/UITransition.h"

namespace Engine {
class CanvasGroup;
}

namespace Kestrelworks::Internal::UIManager {

class UIBehaviour : public Engine::Component {
public:
    Engine::Ref<UITransition> showTransition; ///< found or created at creation when not set
    Engine::Ref<UITransition> hideTransition; ///< found or created at creation when not set
    bool showAtStart = false;                 ///< show (true) or hide (false) at the first frame

    /// Show(callback) without a callback.
    virtual void Show();
    /// Runs the show transition; when it finishes, FinalizeShow (touches allowed) and
    /// then `callback`.
    virtual void Show(Action callback);
    /// Lets touches reach the subtree again.
    virtual void FinalizeShow();
    /// Hide(callback) without a callback.
    virtual void Hide();
    /// Blocks touches at once, then runs the hide transition; when it finishes,
    /// FinalizeHide and then `callback`.
    virtual void Hide(Action callback);
    /// Nothing to do in the base; a hook for panels that tidy up after hiding.
    virtual void FinalizeHide();

    /// The panel's canvas group (present from creation on).
    Engine::CanvasGroup* Group() const { return m_canvasGroup.Get(); }
    /// Whether touches may reach the subtree now.
    bool AcceptsTouches() const;

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::Ref<Engine::CanvasGroup> m_canvasGroup;
};

} // namespace Kestrelworks::Internal::UIManager
