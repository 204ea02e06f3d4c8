#pragma once
// Keys and a gamepad steer through the same `axis` value as the on-screen stick, so the
// player's controller hears one input whatever the device. The window layer feeds it from
// its events: the pressed state of the four directions (arrows or WASD) and the gamepad's
// left stick.
//
// What it writes:
//   - held keys give a unit direction (diagonals too; opposite keys cancel), and take
//     precedence over the gamepad stick;
//   - otherwise the stick, with a radial dead zone (rescaled so the value rises from 0 at
//     its edge) and its length kept at most 1;
//   - (0, 0) once everything is let go.
// It writes only when its own value changes, so an idle keyboard never touches the axis
// (the headless autopilot writes it too). While the on-screen `joystick` is held it writes
// nothing: the finger owns the axis, and the stick's release writes (0, 0). Keys still held
// then take over again in the next Update, as they do whenever another writer replaced
// their value.
//
//   keys.axis = &joystickAxis;  keys.joystick = &onScreenStick;
//   keys.SetKeys(up, down, left, right);   // on every key change
//   keys.SetStick({x, y});                 // on every gamepad axis change, y up
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Kestrelworks::Internal::DataBank::BasicTypes {
class Vector2Data;
}

namespace Kestrelworks::Internal::VirtualInput::Components {

class UIJoystick;

class KeyboardStick : public Engine::Component {
public:
    DataBank::BasicTypes::Vector2Data* axis = nullptr; ///< the output shared with the on-screen stick
    Engine::Ref<UIJoystick> joystick;                  ///< the on-screen stick to defer to (optional)
    float stickDeadZone = 0.2f;                        ///< gamepad stick lengths up to this read as 0 (0..1)

    /// The pressed state of the four directions; applied at once (while enabled).
    void SetKeys(bool up, bool down, bool left, bool right);
    /// The gamepad's left stick, each component -1..1 with y pointing up; applied at once
    /// (while enabled).
    void SetStick(Engine::Vec2 value);

    /// The value keys and stick ask for now (whether or not it could be written).
    Engine::Vec2 Direction() const;
    /// The on-screen stick holds the axis, so nothing is written.
    bool DefersToTouch() const;

    /// Writes again a held direction that a touch kept back or another writer replaced.
    void Update() override;

protected:
    void OnDisable() override;

private:
    void Apply();

    Engine::Vec2 _keys{0.0f};  ///< -1, 0 or 1 per axis
    Engine::Vec2 _stick{0.0f}; ///< raw gamepad value
    /// What this component last wrote; (0, 0) when it has nothing on the axis (never wrote,
    /// let go, or another writer replaced it).
    Engine::Vec2 _written{0.0f};
};

} // namespace Kestrelworks::Internal::VirtualInput::Components
