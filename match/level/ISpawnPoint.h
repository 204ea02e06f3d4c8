#pragma once

namespace Tumbledome {

/// A place that spawns one entity at a time and can take it back.
class ISpawnPoint {
public:
    virtual ~ISpawnPoint() = default;
    /// True while the entity this point last spawned is alive.
    virtual bool HasLinkedEntity() const = 0;
    /// Destroys the linked entity's scene object, if it still lives, and forgets it.
    virtual void Reset() = 0;
};

} // namespace Tumbledome
