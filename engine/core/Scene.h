#pragma once
// A loaded scene: a name and the objects it owns.
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class SceneObject;

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    /// Objects without a parent, in creation order.
    std::vector<SceneObject*> RootObjects() const;
    /// The objects in creation order, with null entries where objects left since the list
    /// was last closed up (walkers skip them).
    const std::vector<std::unique_ptr<SceneObject>>& ObjectsInternal() const { return objects_; }
    /// How many objects the scene holds.
    std::size_t ObjectCount() const { return objects_.size() - holes_; }

    SceneObject& AdoptInternal(std::unique_ptr<SceneObject> object);
    /// Hands an object over (to be deleted or moved to another scene) without walking the
    /// others: its entry is nulled, and the list is closed up, in order, only once a
    /// quarter of it is holes.
    std::unique_ptr<SceneObject> ReleaseInternal(SceneObject& object);
    bool UnloadRequestedInternal() const { return unloadRequested_; }
    void RequestUnloadInternal() { unloadRequested_ = true; }
    /// True from the start of the unload on: objects made in it then are refused (World).
    bool UnloadingInternal() const { return unloading_; }
    void BeginUnloadInternal() { unloading_ = true; }

private:
    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::size_t holes_ = 0;
    bool unloadRequested_ = false;
    bool unloading_ = false;
};

} // namespace Engine
