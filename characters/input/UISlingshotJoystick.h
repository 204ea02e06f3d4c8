#pragma once
// The pull-back stick: the player drags the knob toward the joystick's down side and the
// axis points the other way, as a slingshot fires. Only the downward part of a pull counts
// for the axis's y; the sideways part gives x with its sign turned. A line (optional) runs
// from the base to the knob and shades from `lineMinColor` at no pull to `lineMaxColor` at
// a full one.
//
// Beside the plain stick's behaviour: a drag beyond the radius never moves the base
// (`floating` is not honoured); enabling the component brings the base home and lets go;
// disabling it only clears `releaseButton`.
//
// With the rectangle upright on a screen canvas (right +x, up +y, forward +z), a pull down
// and to the left gives an axis up and to the right, and a pull straight up gives (0, 0).
#include "characters/input/UIJoystick.h"

#include <vector>

namespace Engine {
class LineRenderer;
}

namespace Kestrelworks::Internal::VirtualInput::Components {

class UISlingshotJoystick : public UIJoystick {
public:
    // --- authored ------------------------------------------------------------------
    Engine::Ref<Engine::LineRenderer> lineRenderer;    ///< from the base to the knob (optional)
    Engine::Rgba lineMinColor{1.0f, 1.0f, 1.0f, 0.5f}; ///< line colour at zero pull
    Engine::Rgba lineMaxColor{1.0f, 1.0f, 1.0f, 0.5f}; ///< line colour at full pull

    /// The plain reset, then the line is hidden.
    void ResetJoystick() override;
    /// Writes the slingshot axis, places the knob and redraws the line; only for the
    /// pointer that holds the stick.
    void OnDrag(const Engine::PointerEventData& event) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Shows the line from the base to the knob (at `knob` when there is no handle),
    /// coloured by the axis's length.
    void UpdateLine(Engine::Vec2 knob, Engine::Vec2 axisValue);

    /// Scratch points of the line, sized to its point count when the component starts.
    std::vector<Engine::Vec3> lineRendererPositions;
};

} // namespace Kestrelworks::Internal::VirtualInput::Components
