/*
 * Owns the scene's objects in the order they were adopted and hands ownership in and out as
 * unique_ptr.
 */
#include "engine/core/Scene.h"

#include "engine/core/SceneObject.h"

#include <algorithm>

namespace Engine {

Scene::~Scene() = default;

std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> roots;
    for (const auto& object : objects_) {
        if (!object->transform().Parent()) roots.push_back(object.get());
    }
    return roots;
}

SceneObject& Scene::AdoptInternal(std::unique_ptr<SceneObject> object) {
    objects_.push_back(std::move(object));
    return *objects_.back();
}

std::unique_ptr<SceneObject> Scene::ReleaseInternal(SceneObject& object) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& o) { return o.get() == &object; });
    if (it == objects_.end()) return nullptr;
    // Moved out before the erase, which would otherwise delete the object; the order of the rest
    // is kept.
    auto owned = std::move(*it);
    objects_.erase(it);
    return owned;
}

} // namespace Engine
