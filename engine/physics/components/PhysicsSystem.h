#pragma once
// Joins the physics world to the frame: each fixed step it takes poses changed by game
// code, steps the world with the engine's step length, writes poses back and delivers
// the buffered contact and trigger events to the components of the objects involved.
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

#include <memory>
#include <vector>

namespace Engine {

class Collider;
class Rigidbody;

class PhysicsSystem : public FrameSystem, private PhysicsEventListener {
public:
    /// Registers itself with `world` and becomes the current physics system.
    explicit PhysicsSystem(World& world, const PhysicsWorldSettings& settings = {});
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    /// The current physics system, or null when none runs (then bodies stay inert).
    static PhysicsSystem* Current();

    PhysicsWorld& GetPhysicsWorld() { return physics_; }
    /// Number of contact-begin events delivered so far (the report and benchmarks read it).
    std::uint64_t ContactBegins() const { return contactBegins_; }

    void OnSimulate(float dt) override;

    void RegisterInternal(Rigidbody& body);
    void UnregisterInternal(Rigidbody& body);
    void RegisterInternal(Collider& collider);
    void UnregisterInternal(Collider& collider);

private:
    void OnContact(const ContactEvent& event) override;
    template <class F>
    void ForEachReceiver(Collider& self, F&& call);
    void OnTrigger(const TriggerEvent& event) override;

    World& world_;
    PhysicsSystem* previous_ = nullptr;
    PhysicsWorld physics_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> colliders_;
    std::vector<SceneObject*> receivers_;
    std::uint64_t contactBegins_ = 0;
};

} // namespace Engine
