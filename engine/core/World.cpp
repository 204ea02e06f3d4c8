#include "engine/core/World.h"

#include "engine/core/Component.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <atomic>
#include <cassert>

namespace Engine {

namespace {

// Worlds nest: a new one takes this pointer over and its destructor hands it back to the world
// that was current before.
World* gCurrent = nullptr;

// Marks a build in progress: components added meanwhile wake when it ends.
class BuildScope {
public:
    explicit BuildScope(int& depth) : depth_(depth) { ++depth_; }
    // Runs on every way out of the scope, exceptions included, so a failing builder can't leave
    // the world believing that it is still building.
    ~BuildScope() { --depth_; }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

private:
    int& depth_;
};

// Shared by all worlds of the process, so a type has the same number in each; a world's kinds_
// therefore has null gaps for types it was never asked about.
std::atomic<int> gNextKind{0};

bool BySerial(const ComponentKindList::Member& m, std::uint64_t serial) {
    return m.component->SerialInternal() < serial;
}

} // namespace

// Returns the value before the increment: the first call gives 0, the next 1. Being atomic, calls
// from several threads never share a number.
int NextComponentKindInternal() { return gNextKind.fetch_add(1); }

// The scheduler is handed the clock here, so clock_ must stay declared before scheduler_ in the
// class: members are constructed in declaration order.
World::World() : scheduler_(clock_) {
    previous_ = gCurrent;
    gCurrent = this;
    components_.reserve(256);
    pendingStart_.reserve(64);
}

// Requests still queued are carried out first. The loop then ends because UnloadSceneNow removes
// the scene it is given from scenes_; the persistent scene sits at the front and so goes last.
World::~World() {
    FlushDestroyed();
    // Tear scenes down with the normal destruction callbacks, newest first.
    while (!scenes_.empty()) UnloadSceneNow(*scenes_.back());
    if (gCurrent == this) gCurrent = previous_;
}

// Needs a living world; callers that may run without one ask HasCurrent first.
World& World::Current() {
    assert(gCurrent && "no world is current");
    return *gCurrent;
}

bool World::HasCurrent() { return gCurrent != nullptr; }

std::size_t World::NextOwnedSlotInternal() {
    static std::size_t next = 0;
    return next++;
}

// --- objects -------------------------------------------------------------------------

Scene& World::ActiveScene() {
    // Newest first, passing over the persistent scene and those about to unload. With the
    // persistent scene, a level and a menu whose unload is requested, the level is chosen. If only
    // passed-over scenes exist, the last of them serves; "Untitled" is made only when there are
    // none.
    for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) {
        if (!(*it)->UnloadRequestedInternal() && (*it)->Name() != kPersistentSceneName) return **it;
    }
    if (scenes_.empty()) scenes_.push_back(std::make_unique<Scene>("Untitled"));
    return *scenes_.back();
}

SceneObject& World::CreateIn(Scene& scene, std::string name, Transform* parent) {
    if (scene.UnloadingInternal()) RefuseInUnload(scene, name);
    auto object = std::make_unique<SceneObject>(*this, scene, std::move(name));
    SceneObject& ref = scene.AdoptInternal(std::move(object));
    if (parent) ref.transform().SetParent(parent, false);
    // Refused: it never wakes (no callbacks of its own) and goes with the scene.
    if (scene.UnloadingInternal()) ref.MarkDestroyRequestedInternal();
    return ref;
}

void World::RefuseInUnload(const Scene& scene, const std::string& name) {
    Log::Error(fmt::format("Object '{}' made while scene '{}' unloads{}: refused, it goes with the scene", name,
                           scene.Name(),
                           unloadingObject_ ? fmt::format(" (by the destruction of '{}')", unloadingObject_->Name())
                                            : std::string()),
               LogCategory::Engine);
    assert(false && "an object was made in a scene being unloaded (the log names it)");
}

SceneObject& World::CreateObject(std::string name, Transform* parent) {
    // A child goes to its parent's scene, not the active one, so a tree isn't split between scenes
    // with different lifetimes.
    Scene& scene = parent ? parent->gameObject().GetScene() : ActiveScene();
    return CreateIn(scene, std::move(name), parent);
}

SceneObject& World::Instantiate(const Template& source, Vec3 position, Quat rotation, Transform* parent) {
    SceneObject* root = nullptr;
    {
        // Components added by the builder don't wake while this scope is open, so none of them
        // sees a half-built tree. The pose is set before the builder runs, so the builder can
        // already read it.
        BuildScope scope(buildDepth_);
        root = &CreateObject(source.name, parent);
        root->transform().Position(position);
        root->transform().Rotation(rotation);
        if (source.build) Guarded(fmt::format("template '{}'", source.name), [&] { source.build(*root); });
    }
    // The depth has dropped again here. In a nested call, such as a template instantiated by
    // another builder, it is still above 0 and waking is left to the outermost build.
    if (!BuildingInternal()) root->WakeTreeInternal();
    return *root;
}

SceneObject& World::Instantiate(const Template& source, Transform* parent) {
    return Instantiate(source, parent ? parent->Position() : Vec3{0.0f}, parent ? parent->Rotation() : kIdentity,
                       parent);
}

void World::DontDestroyOnLoad(SceneObject& object) {
    // Works on the root even when given a child, since a parent left behind would be unloaded with
    // its scene.
    SceneObject& root = object.transform().Root().gameObject();
    Scene* persistent = GetScene(kPersistentSceneName);
    if (!persistent) {
        // Kept first, so that it is unloaded last when the world goes.
        scenes_.insert(scenes_.begin(), std::make_unique<Scene>(kPersistentSceneName));
        persistent = scenes_.front().get();
    }
    if (&root.GetScene() == persistent) return;
    MoveTree(root, *persistent);
}

void World::MoveTree(SceneObject& object, Scene& to) {
    Scene& from = object.GetScene();
    // Scenes own their objects in a flat list, so each object of the tree is moved by itself.
    // Between release and adoption this local is the sole owner; the parent links are untouched,
    // which lets the walk go on to the children.
    auto owned = from.ReleaseInternal(object);
    if (!owned) return;
    object.SetSceneInternal(to);
    to.AdoptInternal(std::move(owned));
    for (Transform* child : object.transform().Children()) MoveTree(child->gameObject(), to);
}

void World::Destroy(Object* target) {
    // The mark doubles as a guard against queueing a target twice: a second request finds it set
    // and returns.
    if (!target || target->IsDestroyRequested()) return;
    target->MarkDestroyRequestedInternal();
    // Always deferred, also outside a frame: a caller may be walking listeners or
    // components that include the target (a state entered from outside a frame destroys
    // the screens listening to it), and must not see them deleted under it.
    destroyQueue_.push_back(Ref<Object>(target));
}

void World::Destroy(Object* target, float delaySeconds) {
    if (!target) return;
    Ref<Object> ref(target);
    scheduler_.Invoke(
        nullptr, [this, ref] { Destroy(ref.Get()); }, delaySeconds);
}

bool World::IsActiveComponent(const Component& component) { return component.gameObject().ActiveInHierarchy(); }

SceneObject* World::Find(std::string_view name) const {
    for (const auto& scene : scenes_) {
        for (const auto& object : scene->ObjectsInternal()) {
            if (object && object->ActiveInHierarchy() && !object->IsDestroyRequested() && object->Name() == name)
                return object.get();
        }
    }
    return nullptr;
}

SceneObject* World::FindWithTag(std::string_view tag) const {
    for (const auto& scene : scenes_) {
        for (const auto& object : scene->ObjectsInternal()) {
            if (object && object->ActiveInHierarchy() && !object->IsDestroyRequested() && object->Tag() == tag)
                return object.get();
        }
    }
    return nullptr;
}

std::vector<SceneObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (const auto& scene : scenes_) {
        for (const auto& object : scene->ObjectsInternal()) {
            if (object && object->ActiveInHierarchy() && !object->IsDestroyRequested() && object->Tag() == tag)
                out.push_back(object.get());
        }
    }
    return out;
}

// Must be called on a fully constructed component: the casts below ask for its dynamic type. Each
// slot is the list's size before the append, which is the index the component lands on.
void World::RegisterComponentInternal(Component& component) {
    component.SlotInternal(components_.size());
    components_.push_back(&component);
    for (std::size_t hook = 0; hook < kFrameHookCount; ++hook) {
        component.HookSlotInternal(static_cast<FrameHook>(hook), hooked_[hook].size());
        hooked_[hook].push_back(&component);
    }
    component.SerialInternal(nextSerial_++);
    for (std::size_t kind = 0; kind < kinds_.size(); ++kind) {
        // Records each type already asked for that this component matches; it joins the member
        // lists later, when RelistInternal finds that it should be listed.
        if (kinds_[kind] && kinds_[kind]->cast(component)) component.KindsInternal().push_back(static_cast<int>(kind));
    }
}

ComponentKindList& World::KindInternal(int kind, void* (*cast)(Component&)) {
    const auto index = static_cast<std::size_t>(kind);
    if (index < kinds_.size() && kinds_[index]) return *kinds_[index];
    if (kinds_.size() <= index) kinds_.resize(index + 1);
    // Lists are held by pointer, so growing kinds_ never moves one and a ComponentsOfType view
    // taken earlier stays valid.
    kinds_[index] = std::make_unique<ComponentKindList>();
    ComponentKindList& list = *kinds_[index];
    list.cast = cast;
    // The one search for this type: from now on the lifecycle keeps the list.
    for (Component* c : components_) {
        if (!c || !cast(*c)) continue;
        // Noted even when the component isn't listed now, so that RelistInternal can add it once
        // its state changes. As components_ is in creation order, the new list starts out sorted
        // by serial.
        c->KindsInternal().push_back(kind);
        if (c->ListedInternal()) list.members.push_back({c, cast(*c)});
    }
    return list;
}

void World::RelistInternal(Component& component) {
    const bool listed = component.ShouldBeListedInternal();
    // Nothing to do unless the state flipped, so calling this again is harmless and can't insert a
    // member twice.
    if (listed == component.ListedInternal()) return;
    component.ListedInternal(listed);
    const std::uint64_t serial = component.SerialInternal();
    for (int kind : component.KindsInternal()) {
        ComponentKindList& list = *kinds_[static_cast<std::size_t>(kind)];
        // The binary search relies on members being sorted by serial. With serials 2, 5 and 9
        // listed, a component with serial 7 goes in before 9, so one enabled late returns to its
        // creation-order place instead of the end.
        auto at = std::lower_bound(list.members.begin(), list.members.end(), serial, BySerial);
        if (listed) {
            list.members.insert(at, {&component, list.cast(component)});
        } else if (at != list.members.end() && at->component == &component) {
            list.members.erase(at);
        }
    }
}

void World::RequestStartInternal(Component& component) { pendingStart_.push_back(&component); }

// --- destruction -----------------------------------------------------------------------

void World::FlushDestroyed() {
    // Callbacks of the destroyed may request more destruction; it is appended and
    // handled in this walk, bounded by the objects.
    ++flushDepth_;
    // The size is read again each time round, so appended requests are reached. Targets already
    // deleted with a parent read null through their handle and are skipped.
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
        Object* target = destroyQueue_[i].Get();
        if (!target) continue;
        if (auto* object = dynamic_cast<SceneObject*>(target)) {
            DestroyNow(*object);
        } else if (auto* component = dynamic_cast<Component*>(target)) {
            DestroyComponentNow(*component);
        }
    }
    destroyQueue_.clear();
    --flushDepth_;
    CompactComponents();
}

namespace {

// Closes up a walk list, in order, once a quarter of it is holes: the walk over the whole
// list is then a small price per component gone, and a frame in which one thing died
// touches only what died. `renumber` tells each member its new place.
template <class F>
void CloseUp(std::vector<Component*>& list, std::size_t& holes, F&& renumber) {
    if (holes == 0 || holes * 4 < list.size()) return;
    std::erase(list, nullptr);
    for (std::size_t i = 0; i < list.size(); ++i) renumber(*list[i], i);
    holes = 0;
}

} // namespace

void World::CompactComponents() {
    if (!componentsDirty_) return;
    std::erase(pendingStart_, nullptr);
    CloseUp(components_, componentHoles_, [](Component& c, std::size_t i) { c.SlotInternal(i); });
    for (std::size_t hook = 0; hook < kFrameHookCount; ++hook) {
        CloseUp(hooked_[hook], hookHoles_[hook],
                [hook](Component& c, std::size_t i) { c.HookSlotInternal(static_cast<FrameHook>(hook), i); });
    }
    componentsDirty_ = false;
}

void World::ForgetComponent(Component& component) {
    // Its slot finds it at once: destroying one component never walks all of them.
    const std::size_t slot = component.SlotInternal();
    if (slot < components_.size() && components_[slot] == &component) {
        components_[slot] = nullptr;
        ++componentHoles_;
    }
    // A hook list holds it at its slot, or no longer holds it at all (dropped as lacking).
    for (std::size_t hook = 0; hook < kFrameHookCount; ++hook) {
        std::vector<Component*>& list = hooked_[hook];
        const std::size_t at = component.HookSlotInternal(static_cast<FrameHook>(hook));
        if (at < list.size() && list[at] == &component) {
            list[at] = nullptr;
            ++hookHoles_[hook];
        }
    }
    // Started components have left the start queue (RunStarts).
    if (!component.StartedInternal())
        std::replace(pendingStart_.begin(), pendingStart_.end(), &component, static_cast<Component*>(nullptr));
    componentsDirty_ = true;
}

// The order matters: the destruction callback runs while the component is still registered, then
// the lists let go of it, and only then does its object remove it.
void World::DestroyComponentNow(Component& component) {
    component.DestroyInternal();
    ForgetComponent(component);
    component.gameObject().RemoveComponentInternal(component);
}

void World::DestroyNow(SceneObject& object) {
    // Children first, so a parent's OnDestroy still sees a consistent world above it.
    object.ForEachChildCopy([this](SceneObject& child) { DestroyNow(child); });
    const auto& components = object.ComponentsInternal();
    for (std::size_t i = 0; i < components.size(); ++i) components[i]->DestroyInternal();
    for (const auto& component : components) ForgetComponent(*component);
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnObjectDestroyed(object);
    object.transform().SetParent(nullptr, false);
    auto owned = object.GetScene().ReleaseInternal(object);
    owned.reset();
}

// --- scenes ------------------------------------------------------------------------------

void World::RegisterScene(std::string name, SceneBuilder builder) { registry_[std::move(name)] = std::move(builder); }

bool World::HasScene(std::string_view name) const { return registry_.find(name) != registry_.end(); }

void World::LoadScene(const std::string& name, LoadSceneMode mode) {
    if (!HasScene(name)) {
        Log::Error(fmt::format("Scene '{}' is not registered", name), LogCategory::Engine);
        return;
    }
    // A load would delete objects that the running walks still use, so within a frame it is only
    // noted, and ApplySceneRequests carries it out after drawing.
    if (inFrame_) {
        sceneRequests_.emplace_back(name, mode);
    } else {
        LoadSceneNow(name, mode);
    }
}

void World::UnloadScene(const std::string& name) {
    Scene* scene = GetScene(name);
    if (!scene) return;
    if (inFrame_) {
        // Until the frame ends the scene stays loaded, but ActiveScene already passes over it, so
        // new objects go elsewhere if another scene is available.
        scene->RequestUnloadInternal();
    } else {
        UnloadSceneNow(*scene);
    }
}

Scene* World::GetScene(std::string_view name) const {
    for (const auto& scene : scenes_) {
        if (scene->Name() == name) return scene.get();
    }
    return nullptr;
}

std::vector<Scene*> World::LoadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& scene : scenes_) out.push_back(scene.get());
    return out;
}

void World::LoadSceneNow(const std::string& name, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) {
        // Everything goes but the objects kept across loads.
        for (std::size_t i = scenes_.size(); i-- > 0;) {
            if (scenes_[i]->Name() != kPersistentSceneName) UnloadSceneNow(*scenes_[i]);
        }
    }
    // Added before the builder runs, so that ActiveScene finds it last in the list and the
    // builder's objects land in it.
    scenes_.push_back(std::make_unique<Scene>(name));
    Scene& scene = *scenes_.back();
    {
        BuildScope scope(buildDepth_);
        // The lookup throws for an unknown name; LoadScene has checked it before loading or
        // queueing, and nothing here removes registered scenes.
        Guarded(fmt::format("scene '{}'", name), [&] { registry_.at(name)(*this); });
    }
    for (SceneObject* root : scene.RootObjects()) root->WakeTreeInternal();
    Log::Message(fmt::format("Scene '{}' loaded", name), LogCategory::Engine);
}

void World::UnloadSceneNow(Scene& scene) {
    // Destruction callbacks may destroy or create objects; destruction is queued meanwhile
    // and the scene is swept until nothing is left, so nothing is deleted twice. Objects
    // made in the dying scene are refused (CreateIn): they never wake, so their own
    // destruction calls nobody and the sweep ends.
    scene.BeginUnloadInternal();
    ++flushDepth_;
    while (scene.ObjectCount() > 0) {
        std::vector<Ref<SceneObject>> roots;
        for (SceneObject* root : scene.RootObjects()) roots.emplace_back(root);
        for (const Ref<SceneObject>& ref : roots) {
            SceneObject* root = ref.Get();
            if (!root) continue;
            if (!root->IsDestroyRequested()) root->MarkDestroyRequestedInternal();
            unloadingObject_ = root;
            DestroyNow(*root);
            unloadingObject_ = nullptr;
        }
    }
    --flushDepth_;
    if (flushDepth_ == 0) FlushDestroyed();
    CompactComponents();
    std::erase_if(scenes_, [&](const auto& s) { return s.get() == &scene; });
}

void World::ApplySceneRequests() {
    for (std::size_t i = 0; i < scenes_.size();) {
        if (scenes_[i]->UnloadRequestedInternal()) {
            // The index stays put: the unloaded scene has left the list and the next one now
            // stands at i.
            UnloadSceneNow(*scenes_[i]);
        } else {
            ++i;
        }
    }
    // Taken out of the member first, because a scene being built may request another load.
    // inFrame_ is still true here, so that request is queued for the next frame's end without
    // disturbing this loop.
    auto requests = std::move(sceneRequests_);
    sceneRequests_.clear();
    for (const auto& [name, mode] : requests) LoadSceneNow(name, mode);
}

// --- loop ----------------------------------------------------------------------------------

void World::AddSystem(FrameSystem* system) {
    // Adding a system twice has no effect, and every phase calls the systems in the order they
    // were added.
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void World::RemoveSystem(FrameSystem* system) { std::erase(systems_, system); }

void World::RunStarts() {
    // Index walk: a Start may create components, which are appended and start too.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        if (Component* c = pendingStart_[i]) c->StartInternal();
    }
    // Components disabled before their first frame stay queued for later.
    std::erase_if(pendingStart_, [](Component* c) { return !c || c->StartedInternal(); });
}

template <class F>
void World::ForEachSystem(const char* phase, F&& call) {
    // Index walk: a system's phase may add or remove systems.
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        FrameSystem* system = systems_[i];
        Guarded(phase, [&] { call(*system); });
    }
}

template <class F>
void World::ForEachLive(FrameHook hook, F&& call) {
    std::vector<Component*>& list = hooked_[static_cast<std::size_t>(hook)];
    // Components created during the walk are appended and get their first calls next frame.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!c || !c->CallbacksOnInternal() || !c->StartedInternal()) continue;
        call(*c);
        // Most components have no use for a given hook: the walk leaves them out from now
        // on (destruction waits for the frame's end, so the component is still there).
        if (c->LacksHookInternal(hook)) {
            list[i] = nullptr;
            ++hookHoles_[static_cast<std::size_t>(hook)];
            componentsDirty_ = true;
        }
    }
}

void World::FixedStep(float dt) {
    // The flag covers both the FixedUpdate calls and the simulation. fixedTime moves on only
    // afterwards, so both see the time at which the step began.
    clock_.inFixedStep = true;
    ForEachLive(FrameHook::FixedUpdate, [](Component& c) { Guarded("FixedUpdate", [&] { c.FixedUpdate(); }); });
    ForEachSystem("simulation", [&](FrameSystem& system) { system.OnSimulate(dt); });
    clock_.fixedTime += dt;
    clock_.inFixedStep = false;
}

void World::Frame(float realSeconds) {
    inFrame_ = true;
    clock_.frameSeconds = std::max(0.0f, realSeconds);
    if (pauseProbeInternal) pauseProbeInternal(clock_, PausePoint::FrameStart);
    // Paused, the game's clocks stand still; only the frame itself goes on.
    const float real = clock_.paused ? 0.0f : clock_.frameSeconds;
    const float clamped = std::min(real, clock_.maximumDeltaTime);
    clock_.frameCount += 1;
    clock_.unscaledDeltaTime = real;
    clock_.unscaledTime += real;
    clock_.deltaTime = clamped * clock_.timeScale;
    clock_.time += clock_.deltaTime;

    ForEachSystem("input", [&](FrameSystem& system) { system.OnInput(); });
    RunStarts();

    accumulator_ += clock_.deltaTime;
    // A tiny tolerance keeps float drift from dropping a step at exact multiples.
    while (clock_.fixedDeltaTime > 0.0f && accumulator_ + 1e-7 >= clock_.fixedDeltaTime) {
        const float dt = clock_.fixedDeltaTime;
        accumulator_ -= dt;
        FixedStep(dt);
    }
    if (accumulator_ < 0.0) accumulator_ = 0.0;

    RunStarts();
    ForEachLive(FrameHook::Update, [](Component& c) { Guarded("Update", [&] { c.Update(); }); });
    if (pauseProbeInternal) pauseProbeInternal(clock_, PausePoint::Routines);
    if (!clock_.paused) scheduler_.Advance();
    ForEachSystem("tweens", [&](FrameSystem& system) { system.OnTweens(); });
    ForEachLive(FrameHook::LateUpdate, [](Component& c) { Guarded("LateUpdate", [&] { c.LateUpdate(); }); });
    ForEachSystem("camera rig", [&](FrameSystem& system) { system.OnCameraRig(); });
    ForEachSystem("draw", [&](FrameSystem& system) { system.OnDraw(); });

    FlushDestroyed();
    ApplySceneRequests();
    inFrame_ = false;
}

void World::RunFrames(int frames, float realSeconds) {
    for (int i = 0; i < frames; ++i) Frame(realSeconds);
}

void World::RunSeconds(float seconds, float realSeconds) {
    // Counted here rather than on the real clock, which stands still while paused.
    const double end = seconds - 1e-6;
    for (double elapsed = 0.0; elapsed < end; elapsed += realSeconds) Frame(realSeconds);
}

} // namespace Engine
