#pragma once

#include <cstdint>

namespace Tumbledome {

/// A place that spawns one entity at a time and can take it back.
class ISpawnPoint {
public:
    virtual ~ISpawnPoint() = default;
    /// True while the entity this point last spawned is alive.
    virtual bool HasLinkedEntity() const = 0;
    /// Destroys the linked entity's scene object, if it still lives, and forgets it.
    virtual void Reset() = 0;

    /// Moves on whenever a point links, unlinks or is registered with a spawner, so lists
    /// built from the links can tell they are stale.
    static std::uint64_t LinksVersion() { return linksVersion_; }
    /// Called by the points and the spawner on every such change.
    static void LinksChangedInternal() { ++linksVersion_; }

private:
    inline static std::uint64_t linksVersion_ = 0;
};

} // namespace Tumbledome
