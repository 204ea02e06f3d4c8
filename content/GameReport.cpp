/*
 * Copies the running state's name and each character's condition from the world into JSON, and
 * formats a finished report as text.
 */
#include "content/GameReport.h"

#include "characters/Character.h"
#include "characters/CharacterRoster.h"
#include "engine/core/World.h"
#include "foundation/statemachine/IStateBehaviour.h"
#include "foundation/statemachine/StateMachineManager.h"
#include "foundation/statemachine/StateMachineRunner.h"
#include "match/level/Level.h"

#include <nlohmann/json.hpp>

namespace Content {

void AddGameReport(Engine::World& world, nlohmann::ordered_json& report) {
    using Kestrelworks::Internal::GameState::StateMachineManager;
    if (auto* manager = world.FindObjectOfType<StateMachineManager>(); manager && manager->Runner()) {
        // With no manager, runner or current state the key is left out, so a reader cannot count
        // on it.
        if (auto* state = manager->Runner()->CurrentState()) report["state"] = state->Name();
    }
    if (auto* level = world.FindObjectOfType<Tumbledome::Level>()) {
        nlohmann::ordered_json characters = nlohmann::ordered_json::array();
        for (Tumbledome::Character* c : Tumbledome::CharactersOf(*level)) {
            const Engine::Vec3 p = c->Position();
            characters.push_back({{"name", c->CharacterName()},
                                  {"player", c->IsPlayer()},
                                  {"alive", c->IsAlive()},
                                  {"size", c->Size()},
                                  {"hasBomb", c->HasBomb()},
                                  {"position", {p.x, p.y, p.z}}});
        }
        // A level without characters still gives an empty array; a missing key means no level was
        // found.
        report["characters"] = characters;
    }
}

std::string ReportText(const nlohmann::ordered_json& report) {
    // The third argument keeps UTF-8 letters unescaped; the default error handler would throw on
    // malformed bytes.
    return report.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

} // namespace Content
