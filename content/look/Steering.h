#pragma once
// What the player sees of their own steering: the aim arrow on the ground ahead of the
// bubble while the player steers (PlayerAim draws it; this feeds it the player's
// position and heading), and the on-screen stick drawn under the finger while it is held.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class Image;
class SceneObject;
} // namespace Engine

namespace Kestrelworks::Internal::VirtualInput::Components {
class UIJoystick;
}

namespace Tumbledome {
class Player;
class PlayerAim;
} // namespace Tumbledome

namespace Content {

/// Registers the flat arrow head the aim draws at its tip ("AimArrow": a triangle in the
/// x-y plane pointing along -y, which PlayerAim's turn of -90 degrees about x lays flat
/// and forward; seen from both sides); safe to call more than once.
void RegisterAimArrowMesh();

/// Builds the player's aim under `root` (a line with an arrow head, off until the player
/// steers) and the feed that drives it.
void DressPlayerAim(Engine::SceneObject& root, Tumbledome::Player& player);

class AimFeed : public Engine::Component {
public:
    Engine::Ref<Tumbledome::Player> player;
    Engine::Ref<Tumbledome::PlayerAim> aim;
    /// The arrow's length at full deflection, as a share of the aim length.
    float reach = 0.22f;

    void LateUpdate() override;
};

class StickLook : public Engine::Component {
public:
    Engine::Ref<Kestrelworks::Internal::VirtualInput::Components::UIJoystick> stick;
    Engine::Ref<Engine::Image> background;
    Engine::Ref<Engine::Image> handle;

    void LateUpdate() override;
};

} // namespace Content
