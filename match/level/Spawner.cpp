/*
 * Keeps a list of spawn points gathered by walking the object tree. Each entry pairs a raw
 * interface pointer with a reference to the owning component, and that reference must be checked
 * before the pointer is used.
 */
#include "match/level/Spawner.h"

#include <algorithm>

namespace Tumbledome {

void Spawner::FindSpawnPoints(bool reset) {
    if (reset) {
        for (const Entry& entry : _spawnPoints) {
            if (entry.owner.IsPresent()) entry.point->Reset();
        }
        _spawnPoints.clear();
        ISpawnPoint::LinksChangedInternal();
    }
    // Without a reset this only adds new points, since registration skips known ones.
    Collect(gameObject());
}

void Spawner::RegisterSpawnPoint(ISpawnPoint* point) {
    auto* component = dynamic_cast<Engine::Component*>(point);
    if (!component) return;
    // A destroyed entry does not count as known, so a new point reusing its address can still
    // register.
    const bool known = std::any_of(_spawnPoints.begin(), _spawnPoints.end(),
                                   [&](const Entry& e) { return e.point == point && e.owner.IsPresent(); });
    if (known) return;
    _spawnPoints.push_back(Entry{Engine::Ref<Engine::Component>(component), point});
    ISpawnPoint::LinksChangedInternal();
}

int Spawner::Count() const {
    return static_cast<int>(
        std::count_if(_spawnPoints.begin(), _spawnPoints.end(), [](const Entry& e) { return e.owner.IsPresent(); }));
}

void Spawner::Collect(Engine::SceneObject& object) {
    // An inactive object ends the walk for its whole subtree.
    if (!object.ActiveInHierarchy()) return;
    for (const auto& component : object.ComponentsInternal()) {
        if (auto* point = dynamic_cast<ISpawnPoint*>(component.get()); point && !component->IsDestroyRequested())
            RegisterSpawnPoint(point);
    }
    for (Engine::Transform* child : object.transform().Children()) Collect(child->gameObject());
}

} // namespace Tumbledome
