#pragma once
namespace Engine {
class World;
}

namespace Content {

inline constexpr const char* kBootSceneName = "Boot";

/// The boot scene: the services facade, analytics, and the loading bar that leads to the
/// game scene.
void BuildBootScene(Engine::World& world);

} // namespace Content
