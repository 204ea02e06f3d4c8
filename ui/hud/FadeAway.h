#pragma once
// Lets a piece of the HUD fade away on its own: each time the component is enabled (its
// object shown or made), the object's canvas group is made opaque, stays so for `delay`
// real seconds, and then goes transparent over `duration` real seconds. Only the opacity
// changes: the object stays where it is, active, until its owner removes it. Real time,
// so that a hint is on screen as long in slow motion. The canvas group is added at
// creation when the object has none.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"

namespace Engine {
class CanvasGroup;
}

namespace Tumbledome::UI {

class FadeAway : public Engine::Component {
public:
    float delay = 3.0f;    ///< real seconds fully shown
    float duration = 0.4f; ///< real seconds of the fade

    /// The object's opacity now (1 without a group).
    float Alpha() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::CanvasGroup> _group;
    Engine::TweenHandle _fade;
};

} // namespace Tumbledome::UI
