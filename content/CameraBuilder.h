#pragma once
// The game scene's cameras: the real camera (the main one) with the brain, the
// virtual cameras of the five views (menu, follow, lock, victory, defeat), the confiners
// that keep the play cameras near the bowl, the lock rig (lock point, target group,
// follow pivot and the eased pivot the camera hangs from), the victory pivot on the
// player's character, the camera-state animator that makes one view live, the director
// and the shake.
namespace Engine {
class World;
}
namespace Tumbledome {
class CameraController;
class Tuning;
} // namespace Tumbledome

namespace Content {

struct GameContent;

/// Builds the cameras into `world`, placed by `tuning`, which the director reads too;
/// returns the director, whose OnMenuEnter the caller binds to the menu state's entry.
Tumbledome::CameraController& BuildCameras(Engine::World& world, const GameContent& content,
                                           const Tumbledome::Tuning& tuning);

} // namespace Content
