#pragma once
// A scene object: name, tag, physics layer, active flag, a transform with parent and
// children, and components.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

class Component;
class Scene;
class World;

class SceneObject : public Object {
public:
    SceneObject(World& world, Scene& scene, std::string name);
    ~SceneObject() override;

    const std::string& Name() const { return name_; }
    void Name(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void Tag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    /// Physics layer index 0..31.
    int Layer() const { return layer_; }
    void Layer(int layer);

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    /// Activates or deactivates this object and, through the hierarchy, its children.
    void SetActive(bool active);

    Engine::Transform& transform() { return transform_; }
    const Engine::Transform& transform() const { return transform_; }
    Scene& GetScene() const { return *scene_; }
    World& GetWorld() const { return world_; }

    /// Adds a component constructed from `args`. It wakes at once when the object is
    /// active and not being built by a scene or template; otherwise when that ends.
    template <class T, class... A>
    T& AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        component->ExactKindInternal(ComponentKindOf<T>());
        T& ref = *component;
        AddComponentInternal(std::move(component));
        return ref;
    }

    /// The first component of type T whose destruction was not requested, or null. The
    /// answer is remembered per type until the object's components change, so that
    /// per-frame lookups (layout, drawing) cost no type searches.
    template <class T>
    T* GetComponent() const {
        const int kind = ComponentKindOf<T>();
        Lookup* entry = nullptr;
        for (Lookup& e : lookups_) {
            if (e.kind != kind) continue;
            if (!e.component || !e.component->IsDestroyRequested()) return static_cast<T*>(e.asKind);
            entry = &e; // its answer is going away: look again
            break;
        }
        T* found = nullptr;
        Component* component = nullptr;
        for (const auto& c : components_) {
            if (auto* t = ComponentAs<T>(c.get()); t && !c->IsDestroyRequested()) {
                found = t;
                component = c.get();
                break;
            }
        }
        if (!entry) entry = &lookups_.emplace_back();
        *entry = Lookup{kind, component, found};
        return found;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
        }
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (Engine::Transform* child : transform_.Children()) {
            if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEachComponentInChildren<T>([&out](T& t) { out.push_back(&t); }, includeInactive);
        return out;
    }
    /// Calls `visit(T&)` for the components GetComponentsInChildren would list, in the same
    /// order, without building the list (for per-frame callers). `visit` must not change
    /// the hierarchy.
    template <class T, class Visit>
    void ForEachComponentInChildren(Visit&& visit, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_) {
            if (auto* t = ComponentAs<T>(c.get())) visit(*t);
        }
        for (Engine::Transform* child : transform_.Children())
            child->gameObject().ForEachComponentInChildren<T>(visit, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Engine::Transform* t = &transform_; t; t = t->Parent()) {
            if (T* found = t->gameObject().GetComponent<T>()) return found;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& ComponentsInternal() const { return components_; }

    // --- engine-internal -----------------------------------------------------------
    void AddComponentInternal(std::unique_ptr<Component> component);
    void OnParentChangedInternal();
    /// Wakes every component of this subtree that can wake (after a build ends).
    void WakeTreeInternal();
    void RemoveComponentInternal(Component& component);
    void SetSceneInternal(Scene& scene) { scene_ = &scene; }
    /// Where the scene keeps this object in its list (Scene only).
    std::size_t SceneSlotInternal() const { return sceneSlot_; }
    void SceneSlotInternal(std::size_t slot) { sceneSlot_ = slot; }

    /// Calls `fn` for each child as the list stood at the call (callbacks may reparent),
    /// from a copy kept on a stack shared by the thread's walks, so that a steady frame
    /// allocates nothing for it.
    template <class F>
    void ForEachChildCopy(F&& fn) {
        std::vector<Transform*>& stack = ChildWalkStackInternal();
        const std::vector<Transform*>& children = transform_.Children();
        const std::size_t base = stack.size();
        stack.insert(stack.end(), children.begin(), children.end());
        const std::size_t end = stack.size();
        // By index: walks below push onto the same stack (and may move it).
        for (std::size_t i = base; i < end; ++i) fn(stack[i]->gameObject());
        stack.resize(base);
    }

private:
    static std::vector<Transform*>& ChildWalkStackInternal();
    void RefreshActiveInHierarchy();

    struct Lookup {
        int kind;
        Component* component;
        void* asKind;
    };

    World& world_;
    Scene* scene_;
    std::size_t sceneSlot_ = 0;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    Engine::Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
    mutable std::vector<Lookup> lookups_; ///< GetComponent's answers, cleared when components change
};

} // namespace Engine

namespace Engine {

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return owner_->GetComponentInParent<T>();
}

} // namespace Engine
