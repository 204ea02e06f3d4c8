#pragma once
// The human player's controller: joystick input made relative to the camera's heading.
#include "characters/controls/CharacterControls.h"
#include "engine/core/Routine.h"

#include <optional>

namespace Engine {
class Camera;
}

namespace Kestrelworks::Internal::DataBank::BasicTypes {
class BoolData;
}

namespace Tumbledome {

class Player final : public CharacterControls {
public:
    Engine::Ref<Engine::Camera> playerCamera; ///< the scene's main camera when not assigned
    Kestrelworks::Internal::DataBank::BasicTypes::BoolData* playerCanCharge = nullptr;

    /// Joystick entry points (bound to the joystick axis value's x and y).
    void OnXChanged(float x) { _moveInput.x = x; }
    void OnYChanged(float y) { _moveInput.z = y; }
    /// Bound to the player character's pushed event: ends slow motion at once.
    void OnPlayerPushed();
    void OnCharacterKilled(Tumbledome::Character* c);
    Engine::Vec3 MoveInput() const { return _moveInput; }
    bool IsSteering() const override { return _moveInput.x != 0.0f || _moveInput.z != 0.0f; }

    void Update() override;

    /// The heading (degrees about up) the player's stick was last turned by, in the
    /// current world: the camera's then. The window's size moves the camera, so a replay
    /// notes this rather than relying on its own camera.
    static float LastSteeringYawInternal();
    /// Replays only: the heading the stick is turned by from now on in place of the
    /// camera's (none: the camera's again).
    static void SteeringYawInternal(std::optional<float> yaw);

protected:
    void OnAwake() override;
    void OnDestroy() override;

private:
    Engine::Routine KnockedOut();
    Engine::Vec3 _moveInput{0.0f};
};

} // namespace Tumbledome
