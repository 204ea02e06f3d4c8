#pragma once
// Keeps the player's bubble big enough to read at a glance during play: where a play view
// stands back far (the lock view over a far subject, the follow view's lens widening with
// speed, a view risen over the ramp's rim), the real camera's lens narrows until the
// bubble shows at least kLeastShare of the screen's shorter side. Only the lens changes,
// after the brain has placed the camera: where the camera stands and which way it looks
// (the heading the stick follows) stay the brain's.
//
//   cameraObject.AddComponent<BubbleLens>();   // after the camera's brain
#include "engine/core/Component.h"

namespace Content {

class BubbleLens : public Engine::Component {
public:
    /// A little over the tenth the player must have, for the shake and the blends.
    static constexpr float kLeastShare = 0.106f;
    /// The lens narrows at most to this share of its width (as tangents of half angles).
    static constexpr float kNarrowestShare = 0.6f;

    void LateUpdate() override;
};

} // namespace Content
