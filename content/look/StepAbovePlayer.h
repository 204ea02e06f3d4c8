#pragma once
// Keeps a piece of the HUD above the player's bubble: while the piece, where it was
// built, would come down over the bubble or the name over it (the camera of a round's
// start frames the player in the middle of the screen), it is lifted until it clears
// them, and it goes back to its place when the bubble has moved on. The 3-2-1 counts use
// it: they must be read without hiding whom they count for.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {
class Widget;
}

namespace Content {

class StepAbovePlayer : public Engine::Component {
public:
    Engine::Ref<Engine::Widget> piece;
    /// Room kept over the bubble's top, in bubble radii (the name tag rides there).
    float margin = 0.9f;

    void LateUpdate() override;

protected:
    void Start() override;

private:
    Engine::Vec2 _home{0.0f};
};

} // namespace Content
