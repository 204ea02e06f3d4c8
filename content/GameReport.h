#pragma once
// The game's part of the headless report: state, characters, matches, analytics.
#include <nlohmann/json_fwd.hpp>

#include <string>

namespace Engine {
class World;
}

namespace Content {

/// Adds the game's keys to `report` (the keys present depend on what the scene holds).
void AddGameReport(Engine::World& world, nlohmann::ordered_json& report);

/// `report` as indented JSON text ending in a newline. Never throws: bytes that are not
/// UTF-8 in a text (a name from an odd file) become U+FFFD, and numbers JSON cannot hold
/// (NaN, infinities) are written as null.
std::string ReportText(const nlohmann::ordered_json& report);

} // namespace Content
