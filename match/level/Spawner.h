#pragma once
// Collects the spawn points under its object and answers which point spawned what.
#include "engine/core/Component.h"
#include "match/level/SpawnPoint.h"

#include <vector>

namespace Tumbledome {

class Spawner : public Engine::Component {
public:
    /// With `reset`, resets every registered point (destroying what they spawned) and
    /// forgets them; then registers every spawn point on this object and its active
    /// descendants, depth first, parents before children, siblings in order.
    void FindSpawnPoints(bool reset);
    /// Adds the point unless it is already registered. Points are components; one that
    /// is destroyed is skipped from then on.
    void RegisterSpawnPoint(ISpawnPoint* point);

    /// Registered points of type P, in registration order.
    template <class P>
    std::vector<P*> GetSpawnPoints() const {
        std::vector<P*> out;
        ForEachSpawnPoint<P>([&out](P& p) { out.push_back(&p); });
        return out;
    }
    /// Calls `visit(P&)` for the points GetSpawnPoints lists, in the same order, building
    /// no list. `visit` must not register points.
    template <class P, class Visit>
    void ForEachSpawnPoint(Visit&& visit) const {
        for (const Entry& entry : _spawnPoints) {
            if (!entry.owner.IsPresent()) continue;
            // The level's roster is rebuilt from here whenever something was destroyed:
            // a final P (CharacterSpawn, WaveSpawn) is told by its kind, with no cast.
            if (auto* p = Engine::ComponentAs<P>(entry.owner.Get())) visit(*p);
        }
    }

    /// The first registered SpawnPoint<T> whose linked entity is `entity`, or null.
    template <class T>
    SpawnPoint<T>* GetSpawnPointHavingEntity(const T* entity) const {
        if (!entity) return nullptr;
        for (const Entry& entry : _spawnPoints) {
            if (!entry.owner.IsPresent()) continue;
            if (auto* p = dynamic_cast<SpawnPoint<T>*>(entry.point); p && p->LinkedEntity() == entity) return p;
        }
        return nullptr;
    }

    /// Number of registered points that still live.
    int Count() const;

private:
    struct Entry {
        Engine::Ref<Engine::Component> owner;
        ISpawnPoint* point;
    };
    void Collect(Engine::SceneObject& object);

    std::vector<Entry> _spawnPoints;
};

} // namespace Tumbledome
