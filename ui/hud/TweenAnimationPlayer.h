#pragma once
// A looping tween animation on its own object, running exactly while the component is
// enabled: the object's scale swings between its rest scale and `pulse` times it, there
// and back every `period` seconds of game time. Disabling stops it and restores the
// rest scale.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

namespace Tumbledome::UI {

class TweenAnimationPlayer : public Engine::Component {
public:
    float pulse = 1.06f; ///< peak scale over the rest scale
    float period = 0.8f; ///< seconds for one swing out (and as many back)

    bool IsAnimating() const { return _tween.IsActive(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::TweenHandle _tween;
    Engine::Vec3 _restScale{1.0f};
};

} // namespace Tumbledome::UI
