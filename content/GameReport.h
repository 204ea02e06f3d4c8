#pragma once
// The game's part of the headless report: state, characters, matches, analytics.
#include <nlohmann/json_fwd.hpp>

namespace Engine {
class World;
}

namespace Content {

/// Adds the game's keys to `report` (the keys present depend on what the scene holds).
void AddGameReport(Engine::World& world, nlohmann::ordered_json& report);

} // namespace Content
