#pragma once
// Shows the fade cover as its animator says: opaque in "Visible", transparent in
// "Hidden", and in between while the animator plays the fade states ("FadingIn" goes
// from opaque to clear over its length, "FadingOut" back). The cover catches pointers
// whenever it can be seen, so nothing beneath it is pressed during a fade.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class Animator;
class CanvasGroup;
} // namespace Engine

namespace Tumbledome::UI {

class FadeCover : public Engine::Component {
public:
    Engine::Ref<Engine::Animator> animator; ///< the cover's animator (LevelTransition's)
    Engine::Ref<Engine::CanvasGroup> group; ///< the cover's canvas group

    /// The cover's opacity for the animator's current state (1 without an animator).
    float CoverAlpha() const;
    /// Writes the opacity and the pointer switch now (LateUpdate does it every frame).
    void Refresh();

    void LateUpdate() override;

protected:
    void OnEnable() override { Refresh(); }
};

} // namespace Tumbledome::UI
