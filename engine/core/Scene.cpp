#include "engine/core/Scene.h"

#include "engine/core/SceneObject.h"

namespace Engine {

Scene::~Scene() = default;

std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> roots;
    for (const auto& object : objects_) {
        if (object && !object->transform().Parent()) roots.push_back(object.get());
    }
    return roots;
}

SceneObject& Scene::AdoptInternal(std::unique_ptr<SceneObject> object) {
    object->SceneSlotInternal(objects_.size());
    objects_.push_back(std::move(object));
    return *objects_.back();
}

std::unique_ptr<SceneObject> Scene::ReleaseInternal(SceneObject& object) {
    const std::size_t slot = object.SceneSlotInternal();
    if (slot >= objects_.size() || objects_[slot].get() != &object) return nullptr;
    auto owned = std::move(objects_[slot]);
    ++holes_;
    // Closing up costs the whole list, so it waits until that is a small price per object
    // gone; the order of the rest (searches, wake and unload order) stays creation order.
    if (holes_ * 4 >= objects_.size()) {
        std::erase(objects_, nullptr);
        for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->SceneSlotInternal(i);
        holes_ = 0;
    }
    return owned;
}

} // namespace Engine
