#pragma once
// Where the on-screen stick takes the finger, after the "stick_side" setting: anywhere
// in the lower part of the screen, or only its left or right half (left-handed players
// keep the other thumb free). The stick's rectangle is re-anchored at once when the
// setting changes; the base rests in the middle of whichever part it has.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class Widget;
}

namespace Tumbledome::UI {

class StickPlacement : public Engine::Component {
public:
    Engine::Ref<Engine::Widget> area; ///< the stick's rectangle
    float top = 0.45f;                ///< the part's top, as a fraction of the screen's height
    /// The span across the screen when the stick takes the finger anywhere (the whole
    /// width); the tutorial's finger keeps to the right half, where a thumb rests and
    /// clear of the player's bubble in the middle.
    float anywhereFrom = 0.0f;

    void Refresh();

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace Tumbledome::UI
