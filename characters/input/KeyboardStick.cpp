#include "characters/input/KeyboardStick.h"

#include "characters/input/UIJoystick.h"
#include "foundation/databank/DataTypes.h"

#include <algorithm>

namespace Kestrelworks::Internal::VirtualInput::Components {

using Engine::Vec2;

void KeyboardStick::SetKeys(bool up, bool down, bool left, bool right) {
    _keys =
        Vec2{static_cast<float>(right) - static_cast<float>(left), static_cast<float>(up) - static_cast<float>(down)};
    Apply();
}

void KeyboardStick::SetStick(Vec2 value) {
    _stick = value;
    Apply();
}

Vec2 KeyboardStick::Direction() const {
    if (_keys != Vec2{0.0f}) return UnitOrZero(_keys);
    const float length = glm::length(_stick);
    const float deadZone = std::clamp(stickDeadZone, 0.0f, 0.99f);
    if (length <= deadZone) return Vec2{0.0f};
    // Rescaled past the dead zone so the value starts from 0 instead of jumping to it, and
    // capped at 1: a pad's corners reach about 1.41.
    const float scaled = std::min((length - deadZone) / (1.0f - deadZone), 1.0f);
    return _stick / length * scaled;
}

bool KeyboardStick::DefersToTouch() const { return joystick && joystick->IsActiveAndEnabled() && joystick->Touching(); }

void KeyboardStick::Apply() {
    // A disabled input keeps track of the keys but writes nothing until it is enabled again.
    if (!IsActiveAndEnabled() || !axis) return;
    if (DefersToTouch()) return;
    // Someone else wrote over our value (the on-screen stick's drag and release, maybe both
    // within one frame): nothing of ours is on the axis any more, and keys still held must
    // be written again.
    if (axis->Value() != _written) _written = Vec2{0.0f};
    const Vec2 wanted = Direction();
    if (wanted == _written) return;
    _written = wanted;
    axis->Value(wanted);
}

void KeyboardStick::Update() { Apply(); }

void KeyboardStick::OnDisable() {
    // Like the on-screen stick, a disabled input must not leave the character running; a
    // value that is no longer ours is left alone.
    if (axis && _written != Vec2{0.0f} && axis->Value() == _written) axis->Value(Vec2{0.0f});
    _written = Vec2{0.0f};
}

} // namespace Kestrelworks::Internal::VirtualInput::Components
