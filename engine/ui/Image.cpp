#include "engine/ui/Image.h"

#include "engine/core/NameTable.h"

namespace Engine {

namespace {

// Every sprite name a run has used (a handful): id 0 is the empty name.
NameTable& SpriteNames() {
    static NameTable names = [] {
        NameTable table;
        table.Intern("");
        return table;
    }();
    return names;
}

} // namespace

SpriteId SpriteIdOf(std::string_view name) { return SpriteNames().Intern(name); }

const std::string& SpriteNameOf(SpriteId id) { return SpriteNames().Name(id); }

} // namespace Engine
