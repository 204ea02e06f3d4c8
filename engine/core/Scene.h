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
    const std::vector<std::unique_ptr<SceneObject>>& ObjectsInternal() const { return objects_; }

    SceneObject& AdoptInternal(std::unique_ptr<SceneObject> object);
    std::unique_ptr<SceneObject> ReleaseInternal(SceneObject& object);
    bool UnloadRequestedInternal() const { return unloadRequested_; }
    void RequestUnloadInternal() { unloadRequested_ = true; }
    /// True from the start of the unload on: objects made in it then are refused (World).
    bool UnloadingInternal() const { return unloading_; }
    void BeginUnloadInternal() { unloading_ = true; }

private:
    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    bool unloadRequested_ = false;
    bool unloading_ = false;
};

} // namespace Engine
