#pragma once
// Steers the player's character in headless runs through the joystick axis value, the
// same path a person's input takes: with the bomb it rolls at the nearest opponent,
// without it away from the holder.
#include "engine/core/Component.h"

namespace Content {

class Autopilot : public Engine::Component {
public:
    void Update() override;

    /// The joystick value that moves the player along `worldDirection` (x-z plane),
    /// given the camera the player's input is relative to.
    static Engine::Vec2 StickFor(Engine::Vec3 worldDirection, float cameraYawDegrees);
};

} // namespace Content
