#pragma once
// The services of the game scene: the haptics manager with the moments of play it turns
// into pulses, the tutorial manager's hints, and, for testers only, the configurator.
namespace Engine {
class SceneObject;
class World;
} // namespace Engine

namespace Tumbledome {
class GameManager;
class GameTimer;
class Tuning;
} // namespace Tumbledome

namespace Content {

struct GameAssets;

/// The haptics manager and its moments of play, on the round clock `roundTimer` and the
/// match record of `manager`.
void BuildHaptics(Engine::World& world, const GameAssets& assets, const Tumbledome::Tuning& tuning,
                  Tumbledome::GameTimer& roundTimer, Tumbledome::GameManager& manager);

} // namespace Content
