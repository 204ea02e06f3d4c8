#include "content/GameReport.h"

#include "engine/core/World.h"

#include <nlohmann/json.hpp>

namespace Content {

void AddGameReport(Engine::World& world, nlohmann::ordered_json& report) {
    (void)world;
    (void)report;
}

} // namespace Content
