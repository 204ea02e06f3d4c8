#pragma once
// Turns Bullet's contact manifolds into begin/end and enter/stay/exit events, once per
// touch of a collider pair. Internal to engine/physics.
#include "engine/physics/PhysicsTypes.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class btCollisionDispatcher;
class btPersistentManifold;

namespace Engine {
class PhysicsCollider;
}

namespace Engine::PhysicsDetail {

/// Tracks the touching collider pairs across steps.
///
/// Each step the manifolds with points give the pairs touching now, keyed by the two
/// collider slots (min, max) and sorted; a merge against the pairs of earlier steps finds
/// the new ones (begin/enter), the ones seen again (stay for triggers) and the ones apart
/// for longer than the grace (end/exit). Buffers are reused: no allocation once warm.
///
/// Pairs hold collider slots, never pointers: a collider leaves the tracker (Drop) before
/// its slot is freed, so a slot always names the collider the pair was made with.
class ContactTracker {
public:
    using ColliderTable = std::span<const std::unique_ptr<PhysicsCollider>>;

    /// Gathers the pairs of step `step` and appends the events to the two buffers.
    void Update(const btCollisionDispatcher& dispatcher, ColliderTable colliders, std::uint32_t step, int contactGrace,
                int triggerGrace, std::vector<ContactEvent>& contacts, std::vector<TriggerEvent>& triggers);
    /// Ends every pair of `collider` at once, appending End/Exit for both sides.
    void Drop(const PhysicsCollider& collider, ColliderTable colliders, std::vector<ContactEvent>& contacts,
              std::vector<TriggerEvent>& triggers);
    int PairCount() const { return static_cast<int>(pairs_.size()); }

private:
    struct Touch {
        std::uint64_t key;      ///< (lower slot << 32) | higher slot
        std::uint32_t manifold; ///< index in the dispatcher
        bool lowerIsBody0;      ///< the lower slot sits on the manifold's first object
    };
    struct Pair {
        std::uint64_t key;
        std::uint32_t lastSeen; ///< step; wraps after 2^32 steps, harmless for the grace
        bool trigger;
    };

    void Gather(const btCollisionDispatcher& dispatcher);
    static void Begin(const btCollisionDispatcher& dispatcher, const Touch& touch, ColliderTable colliders,
                      std::vector<ContactEvent>& contacts);
    static void End(const Pair& pair, ColliderTable colliders, std::vector<ContactEvent>& contacts);
    static void TriggerBoth(const Pair& pair, ColliderTable colliders, TriggerEventType type,
                            std::vector<TriggerEvent>& triggers);

    std::vector<Touch> touches_;
    std::vector<Pair> pairs_;
    std::vector<Pair> next_;
};

} // namespace Engine::PhysicsDetail
