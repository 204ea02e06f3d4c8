/*
 * Builds its three systems on the runtime's one world, in member declaration order.
 */
#include "content/DrawingSystems.h"

#include "content/GameRuntime.h"

namespace Content {

DrawingSystems::DrawingSystems(GameRuntime& runtime)
    : pointers_(runtime.World()), renderer_(runtime.World()), ui_(runtime.World()) {}

} // namespace Content
