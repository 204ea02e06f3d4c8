#pragma once
// A spawn point of entities whose main component is T (characters' controllers, waves).
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "match/level/ISpawnPoint.h"

namespace Tumbledome {

template <class T>
class SpawnPoint : public Engine::Component, public ISpawnPoint {
public:
    /// The entity this point last spawned; absent once destroyed or after Reset.
    T* LinkedEntity() const { return _linkedEntity.Get(); }

    bool HasLinkedEntity() const override { return _linkedEntity.IsPresent(); }

    void Reset() override {
        if (T* entity = _linkedEntity.Get()) gameObject().GetWorld().Destroy(&entity->gameObject());
        LinkedEntity(nullptr);
    }

    /// Copies the template at this point's position and rotation (no parent), links the
    /// copy and returns its T (null when the template carries none).
    virtual T* Spawn(const Engine::Template& toSpawn) {
        Engine::SceneObject& copy =
            gameObject().GetWorld().Instantiate(toSpawn, transform().Position(), transform().Rotation());
        LinkedEntity(copy.GetComponent<T>());
        return _linkedEntity.Get();
    }

protected:
    /// Every change of the link goes through here, so ISpawnPoint::LinksVersion moves.
    void LinkedEntity(T* entity) {
        _linkedEntity = entity;
        LinksChangedInternal();
    }

private:
    Engine::Ref<T> _linkedEntity;
};

} // namespace Tumbledome
