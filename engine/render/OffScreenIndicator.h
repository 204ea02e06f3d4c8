#pragma once
// Marks a target on screen: while the target is out of view an arrow at the screen's edge
// points towards it, and while in view a marker sits on it. The game only switches it
// (the component's enabled flag) and colours it; the placement is worked out here for the
// renderer, which draws it over the world.
//
//   indicator.Color(bombOwnerColor);
//   auto where = indicator.Place(*Camera::Main(), Screen::Size());
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Screen.h"

namespace Engine {

class Camera;
class SceneObject;

class OffScreenIndicator : public Component {
public:
    /// Where the indicator goes this frame.
    struct Placement {
        bool onScreen = false; ///< the target is in front of the camera and inside the margins
        Vec2 position{0.0f};   ///< pixels (origin bottom-left): on the target, or on the border
        float angle = 0.0f; ///< off screen: degrees counter-clockwise from screen right towards the target; 0 on screen
        /// The target is in front of the camera and inside the viewport, margins included:
        /// in the margin band it is not onScreen, yet an arrow there would only cover it.
        bool inView = false;
        Vec2 target{0.0f}; ///< pixels: the target's own screen point while inView
    };

    Rgba Color() const { return color_; }
    void Color(Rgba color) { color_ = color; }
    /// The object marked; this component's own object when none is set (or it is gone).
    SceneObject& Target() const;
    void Target(SceneObject* target);
    /// Pixels kept free between the border arrows and the screen's edge.
    float margin = 40.0f;
    /// Whether a marker sits on the target while it is in view; without, the indicator
    /// only shows while the target is out of view.
    bool markOnScreen = true;
    /// Drawn as a bigger double arrow with a dark outline: a mark that tells its target
    /// apart by shape and brightness, not by colour alone (for colour-blind players).
    bool emphasised = false;

    /// The placement of the target's position as `camera` sees it in a viewport.
    Placement Place(const Camera& camera, Vec2 viewport = Screen::Size()) const;
    /// The same for any world point.
    static Placement PlacePoint(const Camera& camera, Vec3 world, Vec2 viewport, float margin);

private:
    Rgba color_{1.0f, 1.0f, 1.0f, 1.0f};
    Ref<SceneObject> target_;
};

} // namespace Engine
