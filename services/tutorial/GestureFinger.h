#pragma once
// The finger of the gesture hint, drawn in code (a fingertip and a hand of drawn
// sprites) and moved by the gesture animator's state: each gesture state loops, and the
// finger's pose is worked out from the state and the time into its cycle. A touch ring
// under the fingertip grows and fades while the finger presses.
//
//   state        what the finger does in one cycle
//   swipeUp      presses low, slides up, lifts
//   swipeRight   presses left, slides right, lifts
//   tapTap       taps twice in the middle
//   hold         presses and holds, the ring growing
//   holdOrTap    taps once, then presses and holds
//   holdDrag     presses, rolls round in a loop as on the stick, lifts
//   (any other)  rests in the middle, lifted
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <string_view>

namespace Engine {
class Animator;
class Image;
class SceneObject;
} // namespace Engine

namespace Kestrelworks::Internal::TutorialManager {

/// Where the finger is and how it touches, at one moment of a gesture.
struct GesturePose {
    Engine::Vec2 offset{0.0f}; ///< of the fingertip from the hint's middle, canvas units
    bool pressing = false;
    float ring = 0.0f; ///< 0..1: how far the touch ring has grown (0: none)
};

class GestureFinger : public Engine::Component {
public:
    Engine::Ref<Engine::Animator> animator;  ///< the gesture animator
    Engine::Ref<Engine::SceneObject> finger; ///< the drawn finger (its pivot at the fingertip)
    Engine::Ref<Engine::Image> ring;         ///< the touch ring
    float travel = 120.0f;                   ///< canvas units a swipe covers

    /// The pose of the gesture state `gestureId` (its AnimatorHash) at `cycle` (0..1 into
    /// one loop); the finger reads it every frame by id. The named form is for tests.
    static GesturePose PoseAt(int gestureId, float cycle, float travel);
    static GesturePose PoseAt(std::string_view gesture, float cycle, float travel);

    void LateUpdate() override;
};

} // namespace Kestrelworks::Internal::TutorialManager
