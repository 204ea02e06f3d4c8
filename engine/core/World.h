#pragma once
// The world runs the frame loop and owns the loaded scenes, their objects and the
// clocks. One world is current at a time (the game's, or a test's).
//
// One frame, in order:
//   systems' input phase
//   Start of components that have not started
//   zero or more fixed steps, each: FixedUpdate of every component, the simulation,
//     then its contact and trigger notifications (systems' simulate phase)
//   Start of components created during the steps
//   Update of every component
//   routines and delayed calls (not while Time::Paused: the clocks stand still too)
//   systems' tween phase
//   LateUpdate of every component
//   systems' camera phase, then draw phase
//   deferred destruction, then requested scene loads and unloads
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

class Component;
class SceneObject;
class Transform;
class World;

/// A part of the engine that runs at fixed points of the frame (physics, tweens,
/// input, cameras, drawing). Registered with World::AddSystem; not owned by the world,
/// and created after it (destroyed before it), so that it can unregister itself.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void OnInput() {}
    /// One physics step of `dt` scaled seconds, after every FixedUpdate.
    virtual void OnSimulate(float dt) {}
    virtual void OnTweens() {}
    virtual void OnCameraRig() {}
    virtual void OnDraw() {}
    /// A scene object is about to be deleted (end of frame).
    virtual void OnObjectDestroyed(SceneObject&) {}
};

/// How a template builds its object: fill in components and children of `root`.
using TemplateBuilder = std::function<void(SceneObject& root)>;

/// An authored object that is copied into the scene by Instantiate.
struct Template {
    std::string name;
    TemplateBuilder build;
    bool Valid() const { return static_cast<bool>(build); }
};

/// The components of one type that the lifecycle keeps listed (see World::OfType).
struct ComponentKindList {
    void* (*cast)(Component&) = nullptr; ///< the component as the kind's type, or null
    struct Member {
        Component* component;
        void* asKind;
    };
    std::vector<Member> members; ///< in creation order
};

/// A view of a registry: T pointers in creation order, skipping components whose
/// destruction was requested. Walked by index against the live list, so a member enabled
/// or disabled meanwhile never makes the walk read freed memory (it may be seen or
/// missed once).
template <class T>
class ComponentsOfType {
public:
    explicit ComponentsOfType(const std::vector<ComponentKindList::Member>& members) : members_(&members) {}
    class Iterator {
    public:
        Iterator(const std::vector<ComponentKindList::Member>* members, std::size_t i) : members_(members), i_(i) {
            Skip();
        }
        T* operator*() const { return static_cast<T*>((*members_)[i_].asKind); }
        Iterator& operator++() {
            ++i_;
            Skip();
            return *this;
        }
        bool operator!=(const Iterator& other) const { return i_ < members_->size() && i_ != other.i_; }
        bool operator==(const Iterator& other) const { return !(*this != other); }

    private:
        void Skip() {
            while (i_ < members_->size() && (*members_)[i_].component->IsDestroyRequested()) ++i_;
        }
        const std::vector<ComponentKindList::Member>* members_;
        std::size_t i_;
    };
    Iterator begin() const { return Iterator(members_, 0); }
    Iterator end() const { return Iterator(members_, static_cast<std::size_t>(-1)); }
    /// The first member, or null.
    T* First() const {
        auto it = begin();
        return it != end() ? *it : nullptr;
    }

private:
    const std::vector<ComponentKindList::Member>* members_;
};

/// Builds a scene's objects with World::CreateObject.
using SceneBuilder = std::function<void(World&)>;

enum class LoadSceneMode { Single, Additive };

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The current world; asserting when there is none.
    static World& Current();
    static bool HasCurrent();

    Clock& GetClock() { return clock_; }

    /// Where a frame reads whether the game stands still: at its start (its length set,
    /// the clock not yet moved) and before the routines advance. Replays only
    /// (ReplayRecorder notes the clock there, ReplayPilot sets it as recorded).
    enum class PausePoint { FrameStart, Routines };
    std::function<void(Clock&, PausePoint)> pauseProbeInternal;

    /// State that belongs to this world rather than to the process: made on first use
    /// under `key` (the address of whoever keeps that kind of state, such as a class-wide
    /// event or a manager's class), the same object for the same key for the world's
    /// life, and destroyed with the world after its scenes, so that a second world in
    /// the same process starts from nothing. `T` must be the same for a key every time.
    template <class T>
    T& OwnedInternal(const void* key) {
        auto it = owned_.find(key);
        if (it == owned_.end()) {
            it = owned_.emplace(key, OwnedState(new T(), [](void* state) { delete static_cast<T*>(state); })).first;
        }
        return *static_cast<T*>(it->second.get());
    }
    /// OwnedInternal for state reached many times a frame (the managers): `slot` is a
    /// small number given once per key (NextOwnedSlotInternal), and the world keeps the
    /// state found under the key at that place, so a reach costs an index, not a hash
    /// lookup. The places are the world's own: a new world starts with none filled.
    template <class T>
    T& OwnedAtInternal(std::size_t slot, const void* key) {
        if (slot < ownedBySlot_.size() && ownedBySlot_[slot]) [[likely]]
            return *static_cast<T*>(ownedBySlot_[slot]);
        T& state = OwnedInternal<T>(key);
        if (slot >= ownedBySlot_.size()) ownedBySlot_.resize(slot + 1, nullptr);
        ownedBySlot_[slot] = &state;
        return state;
    }
    /// A place of its own for a key of OwnedAtInternal (process-wide, main thread).
    static std::size_t NextOwnedSlotInternal();
    RoutineScheduler& Scheduler() { return scheduler_; }

    // --- objects -------------------------------------------------------------------
    /// Creates an empty active object in the active scene (or under `parent`).
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    /// Copies a template into the scene at a pose; its components wake once the whole
    /// copy is built.
    SceneObject& Instantiate(const Template& source, Vec3 position, Quat rotation, Transform* parent = nullptr);
    SceneObject& Instantiate(const Template& source, Transform* parent = nullptr);
    /// Requests destruction of an object (with its children) or a component at the end
    /// of the frame; outside a frame, at the end of the next one (or when the world ends),
    /// never at once. Meanwhile the target reads IsDestroyRequested, searches and type
    /// lists skip it, and GetComponent passes over it. Handles read absent after that.
    void Destroy(Object* target);
    void Destroy(Object* target, float delaySeconds);
    /// Keeps the object's whole tree alive across scene loads (it moves to a scene of
    /// its own that only the world's end unloads).
    void DontDestroyOnLoad(SceneObject& object);
    static constexpr const char* kPersistentSceneName = "DontDestroyOnLoad";

    /// First component of type T on an object active in the hierarchy, or null.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : components_) {
            if (!c || c->IsDestroyRequested()) continue;
            if (auto* t = dynamic_cast<T*>(c); t && (includeInactive || IsActiveComponent(*c))) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : components_) {
            if (!c || c->IsDestroyRequested()) continue;
            if (auto* t = dynamic_cast<T*>(c); t && (includeInactive || IsActiveComponent(*c))) out.push_back(t);
        }
        return out;
    }
    /// The same components as FindObjectsOfType<T>() (woken ones on objects active in the
    /// hierarchy, enabled or not), in the same order, without searching: the lifecycle
    /// keeps one list per type asked for, so per-frame paths (drawing, cameras, menus) read
    /// it at no cost. The first call for a type lists the world's components once.
    template <class T>
    ComponentsOfType<T> OfType() {
        return ComponentsOfType<T>(
            KindInternal(ComponentKindOf<T>(), [](Component& c) -> void* { return dynamic_cast<T*>(&c); }).members);
    }
    /// First active object with this name / tag, or null.
    SceneObject* Find(std::string_view name) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindGameObjectsWithTag(std::string_view tag) const;

    // --- scenes --------------------------------------------------------------------
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    /// Loads a registered scene. Inside a frame the load happens at the end of it;
    /// outside a frame at once. Unknown names are logged and ignored.
    void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    void UnloadScene(const std::string& name);
    /// The scene that new objects go to (the last one loaded).
    Scene& ActiveScene();
    Scene* GetScene(std::string_view name) const;
    std::vector<Scene*> LoadedScenes() const;

    // --- loop ----------------------------------------------------------------------
    void AddSystem(FrameSystem* system);
    void RemoveSystem(FrameSystem* system);
    /// Runs one frame that lasted `realSeconds` of real time.
    void Frame(float realSeconds);
    /// Runs `frames` frames of `realSeconds` each.
    void RunFrames(int frames, float realSeconds = 1.0f / 60.0f);
    /// Runs frames of `realSeconds` until they add up to `seconds` (also while paused).
    void RunSeconds(float seconds, float realSeconds = 1.0f / 60.0f);
    bool InFrame() const { return inFrame_; }
    /// Whether anyone sees this world (true unless told otherwise). Headless runs clear it:
    /// components that only change the picture (the HUD's keep-clear fades, squash and
    /// bursts, name-tag placement, the tutorial finger, billboards) then skip their work.
    /// Nothing that play, events or reports depend on may check it.
    bool Presented() const { return presented_; }
    void Presented(bool presented) { presented_ = presented; }

    // --- engine-internal -----------------------------------------------------------
    bool BuildingInternal() const { return buildDepth_ > 0; }
    void RegisterComponentInternal(Component& component);
    void RequestStartInternal(Component& component);
    static bool IsActiveComponent(const Component& component);
    /// Brings the component's registry entries in line with its lifecycle state.
    void RelistInternal(Component& component);
    ComponentKindList& KindInternal(int kind, void* (*cast)(Component&));

private:
    void RunStarts();
    template <class F>
    void ForEachLive(FrameHook hook, F&& call);
    template <class F>
    void ForEachSystem(const char* phase, F&& call);
    void FixedStep(float dt);
    void FlushDestroyed();
    void DestroyNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    /// Takes a component out of the walks by its slots (nulled; closed up later).
    void ForgetComponent(Component& component);
    /// At the end of a frame: closes up the lists that have holes enough (CloseUp).
    void CompactComponents();
    void ApplySceneRequests();
    void LoadSceneNow(const std::string& name, LoadSceneMode mode);
    void MoveTree(SceneObject& object, Scene& to);
    void UnloadSceneNow(Scene& scene);
    /// Logs (and asserts in debug builds) an object made in a scene that unloads.
    void RefuseInUnload(const Scene& scene, const std::string& name);
    SceneObject& CreateIn(Scene& scene, std::string name, Transform* parent);

    using OwnedState = std::unique_ptr<void, void (*)(void*)>;
    // First, so that it goes last: the scenes' destruction callbacks still reach it.
    std::unordered_map<const void*, OwnedState> owned_;
    std::vector<void*> ownedBySlot_; ///< OwnedAtInternal's places: states held by owned_
    bool presented_ = true;
    Clock clock_;
    RoutineScheduler scheduler_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::map<std::string, SceneBuilder, std::less<>> registry_;
    std::vector<Component*> components_; ///< in creation order; null where one left (closed up later)
    std::size_t componentHoles_ = 0;
    /// Per frame hook, the components that may have it, in creation order (a component
    /// whose class has none leaves after its first call).
    std::array<std::vector<Component*>, kFrameHookCount> hooked_;
    std::array<std::size_t, kFrameHookCount> hookHoles_{};
    std::vector<std::unique_ptr<ComponentKindList>> kinds_; ///< by ComponentKindOf
    std::uint64_t nextSerial_ = 1;
    std::vector<Component*> pendingStart_;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<std::pair<std::string, LoadSceneMode>> sceneRequests_;
    std::vector<FrameSystem*> systems_;
    World* previous_ = nullptr;
    double accumulator_ = 0.0;
    int buildDepth_ = 0;
    const SceneObject* unloadingObject_ = nullptr; ///< the root an unload destroys now, to name culprits
    int flushDepth_ = 0;                           ///< > 0 while objects are being destroyed: Destroy only queues
    bool inFrame_ = false;
    bool componentsDirty_ = false;
};

} // namespace Engine
