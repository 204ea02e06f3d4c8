#include "engine/core/SceneObject.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>

namespace Engine {

SceneObject::SceneObject(World& world, Scene& scene, std::string name)
    : world_(world), scene_(&scene), name_(std::move(name)) {}

SceneObject::~SceneObject() {
    // Components die before the transform links are cut, so their destructors may still
    // look at the hierarchy.
    // One at a time, forgetting remembered lookups after each, so a destructor that looks
    // for a sibling never gets one already deleted.
    for (auto& component : components_) {
        std::unique_ptr<Component> dying = std::move(component);
        lookups_.clear();
        dying.reset();
        lookups_.clear();
    }
    components_.clear();
    transform_.DetachAllInternal();
}

void SceneObject::Layer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error(fmt::format("Layer {} of '{}' is outside 0..31", layer, name_), LogCategory::Engine);
        return;
    }
    layer_ = layer;
}

void SceneObject::AddComponentInternal(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref.AttachInternal(*this);
    components_.push_back(std::move(component));
    lookups_.clear();
    world_.RegisterComponentInternal(ref);
    if (activeInHierarchy_ && !world_.BuildingInternal()) ref.WakeInternal();
}

void SceneObject::RemoveComponentInternal(Component& component) {
    auto it =
        std::find_if(components_.begin(), components_.end(), [&](const auto& c) { return c.get() == &component; });
    if (it != components_.end()) components_.erase(it);
    lookups_.clear();
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

std::vector<Transform*>& SceneObject::ChildWalkStackInternal() {
    thread_local std::vector<Transform*> stack;
    return stack;
}

void SceneObject::OnParentChangedInternal() { RefreshActiveInHierarchy(); }

void SceneObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_.Parent();
    const bool now = activeSelf_ && (!parent || parent->gameObject().ActiveInHierarchy());
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (!world_.BuildingInternal()) {
        // Index walk: a callback may add components to this object.
        for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->RefreshActiveInternal();
    }
    ForEachChildCopy([](SceneObject& child) { child.RefreshActiveInHierarchy(); });
}

void SceneObject::WakeTreeInternal() {
    if (!activeInHierarchy_) return;
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->WakeInternal();
    ForEachChildCopy([](SceneObject& child) { child.WakeTreeInternal(); });
}

} // namespace Engine
