#pragma once
// Builds the arena of a layout into the scene: the bowl's colliders and visuals, the
// water volume, the level with its spawner and spawn points.
#include "arena/layout/ArenaLayout.h"
#include "engine/core/World.h"

namespace Tumbledome {
class Level;
}

namespace Content {

struct CharacterTemplates;

/// Creates the bowl ("Floor", "Arena", "Water") and the level. Returns the level.
Tumbledome::Level& BuildArena(Engine::World& world, const Tumbledome::ArenaLayout& layout,
                              const CharacterTemplates& templates);

} // namespace Content
