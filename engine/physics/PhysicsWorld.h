#pragma once
// The physics world: bodies, colliders, the fixed step, the event buffer and the queries.
// The only code of the game that talks to Bullet lives behind this header.
#include "engine/core/Slots.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsTypes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace Engine {

namespace PhysicsDetail {
struct BulletScene;
class ContactTracker;
class PhysicsQueries;
} // namespace PhysicsDetail

struct PhysicsWorldSettings {
    Vec3 gravity{0.0f, -9.81f, 0.0f};
    /// A body whose origin leaves this box during a step is reported (BoundsEvent) and
    /// parked: taken out of the simulation with zero velocity until it is teleported back.
    Aabb bounds{Vec3{-1000.0f}, Vec3{1000.0f}};
    PhysicsLayers layers{};
    /// A contact ends only once its pair has been apart for more than this many steps in a
    /// row, so that Bullet's flickering manifolds do not begin the same touch again.
    int contactGraceSteps = 3;
    /// The same grace for trigger overlaps.
    int triggerGraceSteps = 3;
    int solverIterations = 10;
    /// Two spheres count as touching up to this gap (m). Bullet drops a sphere pair's
    /// contact the moment it opens; the slop keeps resting spheres in steady contact.
    float sphereContactSlop = 0.005f;
};

/// Receives the buffered events of PhysicsWorld::DispatchEvents.
class PhysicsEventListener {
public:
    virtual ~PhysicsEventListener() = default;
    virtual void OnContact(const ContactEvent& event) {}
    virtual void OnTrigger(const TriggerEvent& event) {}
    virtual void OnLeftBounds(const BoundsEvent& event) {}
};

/// A Bullet world behind a small API. Main thread only.
///
/// Frame use: queue forces and kinematic targets, Step(dt), then DispatchEvents (or read
/// the event spans and ClearEvents). Events are gathered after the simulation into buffers;
/// nothing game-side ever runs inside Bullet. Bodies and colliders may be created and
/// destroyed between steps and from inside event handlers.
class PhysicsWorld {
public:
    explicit PhysicsWorld(const PhysicsWorldSettings& settings = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // --- Objects -------------------------------------------------------------------------

    BodyId CreateBody(const BodyCreationSettings& settings);
    /// Destroys a body. Its colliders stay, as static geometry where they stand. Ignores
    /// absent ids.
    void DestroyBody(BodyId id);
    /// Creates a collider, attached to `settings.body` when that is set (it must be alive).
    ColliderId CreateCollider(const ColliderSettings& settings);
    /// Destroys a collider; its contacts and overlaps end (End/Exit events go to the other
    /// side). Ignores absent ids.
    void DestroyCollider(ColliderId id);
    /// The body, or null once destroyed.
    PhysicsBody* Body(BodyId id) const;
    /// The collider, or null once destroyed.
    PhysicsCollider* Collider(ColliderId id) const;
    int BodyCount() const { return bodyCount_; }
    int ColliderCount() const { return colliderCount_; }

    // --- Simulation ----------------------------------------------------------------------

    /// Advances the world by one step of `dt` seconds (the engine's physics step length,
    /// changed by slow motion). Applies the queued forces and targets, simulates, then
    /// appends this step's events to the buffers. A step of 0 or less does nothing.
    void Step(float dt);
    /// Number of steps taken so far.
    std::uint64_t StepCount() const { return stepCount_; }

    Vec3 Gravity() const { return gravity_; }
    void Gravity(Vec3 gravity) { gravity_ = gravity; }
    Aabb Bounds() const { return bounds_; }
    void Bounds(Aabb bounds) { bounds_ = bounds; }

    // --- Layers --------------------------------------------------------------------------

    const PhysicsLayers& Layers() const { return layers_; }
    /// Replaces names and matrix; existing pairs are filtered again.
    void Layers(const PhysicsLayers& layers);
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    int NameToLayer(std::string_view name) const { return layers_.NameToLayer(name); }
    const std::string& LayerToName(int layer) const { return layers_.LayerToName(layer); }

    // --- Events --------------------------------------------------------------------------

    /// Events gathered since the last DispatchEvents/ClearEvents: each receiver gets its own
    /// entry, in a fixed order (by collider pair). The spans stay valid until the next call
    /// that changes the world. A receiver or other side may have been destroyed since: its
    /// id then reads as absent.
    std::span<const ContactEvent> ContactEvents() const { return contactEvents_; }
    std::span<const TriggerEvent> TriggerEvents() const { return triggerEvents_; }
    std::span<const BoundsEvent> BoundsEvents() const { return boundsEvents_; }
    /// Delivers the buffered events, contacts first, then triggers, then bounds, skipping
    /// events whose receiver no longer exists, then empties the buffers. Events caused by
    /// the handlers (a collider destroyed or disabled) are delivered in the same call.
    void DispatchEvents(PhysicsEventListener& listener);
    void ClearEvents();
    /// Touching or overlapping pairs currently tracked (including pairs within the grace).
    int ActivePairCount() const;

    // --- Queries -------------------------------------------------------------------------

    /// True if any collider passing `filter` overlaps the sphere. Meshes are tested
    /// triangle by triangle against the sphere.
    bool CheckSphere(Vec3 center, float radius, const QueryFilter& filter = {}) const;
    /// Fills `out` (cleared first) with the colliders passing `filter` that overlap the
    /// sphere; returns their number. Reuse `out` to avoid allocation.
    int OverlapSphere(Vec3 center, float radius, const QueryFilter& filter, std::vector<ColliderId>& out) const;
    /// Closest hit along the ray from `origin` in `direction` (any length) within
    /// `maxDistance`. Rays starting inside a collider do not hit it.
    std::optional<RayHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance, const QueryFilter& filter = {}) const;

    // --- Work timing ------------------------------------------------------------------------

    /// One query as it was asked, for a benchmark to ask again.
    struct RecordedQuery {
        enum class Kind { CheckSphere, OverlapSphere, Raycast };
        Kind kind = Kind::CheckSphere;
        Vec3 point{0.0f};     ///< the sphere's centre or the ray's origin
        Vec3 direction{0.0f}; ///< the ray's direction (rays only)
        float size = 0.0f;    ///< the sphere's radius or the ray's length
        QueryFilter filter{};
    };
    /// The physics work of game frames, so that a benchmark can set it against the frames
    /// themselves. While `timed` is on, Step adds its time (one clock pair a step) and every
    /// query is appended to `queries` untimed: a clock pair around each of the many small
    /// queries would cost a part of what it measures, so the benchmark times them afterwards
    /// by asking them again. Reserve room in `queries` first, or the record allocates. Off
    /// (the default), it costs one test per call.
    struct WorkTimes {
        bool timed = false;
        double stepSeconds = 0.0;
        int steps = 0;
        std::vector<RecordedQuery> queries;
    };
    WorkTimes& Work() const { return work_; }

    // --- Engine-internal (physics files only) ---------------------------------------------

    PhysicsDetail::BulletScene& SceneInternal() const { return *scene_; }
    void BodyMovedInternal() { movingDirty_ = true; }
    /// Ends every pair of `collider` now (End/Exit events to both sides).
    void DropPairsInternal(const PhysicsCollider& collider);

private:
    void RefreshMovingList();
    void RefilterAll();

    std::unique_ptr<PhysicsDetail::BulletScene> scene_;
    std::unique_ptr<PhysicsDetail::ContactTracker> tracker_;
    std::unique_ptr<PhysicsDetail::PhysicsQueries> queries_;

    std::vector<std::unique_ptr<PhysicsBody>> bodies_; ///< by slot index
    GenerationalSlots bodySlots_;
    std::vector<std::unique_ptr<PhysicsCollider>> colliders_; ///< by slot index
    GenerationalSlots colliderSlots_;
    int bodyCount_ = 0;
    int colliderCount_ = 0;

    std::vector<PhysicsBody*> moving_; ///< kinematic and dynamic bodies in the simulation
    bool movingDirty_ = true;

    std::vector<ContactEvent> contactEvents_;
    std::vector<TriggerEvent> triggerEvents_;
    std::vector<BoundsEvent> boundsEvents_;

    Vec3 gravity_;
    Aabb bounds_;
    PhysicsLayers layers_;
    int contactGrace_;
    int triggerGrace_;
    std::uint64_t stepCount_ = 0;
    bool stepping_ = false;
    bool dispatching_ = false;
    mutable WorkTimes work_;
};

} // namespace Engine
