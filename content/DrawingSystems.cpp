/*
 * Hands the runtime's one world to pointer input, renderer and interface drawer.
 */
#include "content/DrawingSystems.h"

#include "content/GameRuntime.h"

namespace Content {

DrawingSystems::DrawingSystems(GameRuntime& runtime)
    : _pointers(runtime.World()), _renderer(runtime.World()), _ui(runtime.World()) {}

} // namespace Content
