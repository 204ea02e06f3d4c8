#pragma once
// What the page's tests read of the screen: the buttons a tap would reach now, in screen
// pixels from the bottom-left, so that they tap where a player would, and the screen's size.
#include "engine/core/World.h"

#include <nlohmann/json.hpp>

namespace App {

/// Adds "buttons" and "screen" to `state`.
void AddReachableButtons(Engine::World& world, nlohmann::ordered_json& state);

} // namespace App
