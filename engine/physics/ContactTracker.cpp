/*
 * Turns the contact manifolds Bullet currently holds into begin and end events for solid pairs and
 * enter, stay and exit events for trigger pairs. Update first has Gather reduce the manifolds to a
 * sorted list with one touch per collider pair, then merges that list with the pairs remembered
 * from earlier calls. Both lists are ordered by the same key, so one pass tells new, continuing
 * and missing pairs apart. A missing pair lingers for a grace period before its closing event,
 * while Drop closes a collider's pairs at once. Events are appended to the caller's vectors, one
 * for each side of the pair.
 */
#include "engine/physics/ContactTracker.h"

#include "engine/physics/BulletScene.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsCollider.h"

#include <algorithm>

namespace Engine::PhysicsDetail {

namespace {

// Slot of the collider behind a manifold's object. Objects of one collider carry its slot
// as user index; a compound body carries -1 and the contact's shape index names the child
// (Bullet writes the child index there).
// The contact point is read only for compounds: it sits on other cache lines than the
// manifold's objects.
int SlotOf(const btPersistentManifold& m, bool body0) {
    const btCollisionObject* object = body0 ? m.getBody0() : m.getBody1();
    const int slot = object->getUserIndex();
    if (slot >= 0) return slot;
    const ObjectEntry* entry = EntryOf(object);
    if (!entry || !entry->body) return -1;
    // Reading point 0 needs a manifold with at least one contact, which Gather ensures by skipping
    // empty ones before it calls this.
    const btManifoldPoint& p = m.getContactPoint(0);
    const PhysicsCollider* c = entry->body->ChildColliderInternal(body0 ? p.m_index0 : p.m_index1);
    return c ? static_cast<int>(c->Id().index) : -1;
}

// A pair key holds the smaller slot in its upper 32 bits and the larger in its lower 32, so a pair
// has the same key whichever body Bullet lists first.
std::uint32_t Lower(std::uint64_t key) { return static_cast<std::uint32_t>(key >> 32); }
std::uint32_t Higher(std::uint64_t key) { return static_cast<std::uint32_t>(key & 0xFFFFFFFFu); }

BodyId BodyIdOf(const PhysicsCollider& c) { return c.AttachedBody() ? c.AttachedBody()->Id() : BodyId{}; }

// A collider without a body counts as standing still.
Vec3 StepVelocityOf(const PhysicsCollider& c) {
    return c.AttachedBody() ? c.AttachedBody()->StepVelocityInternal() : Vec3{0.0f};
}

} // namespace

void ContactTracker::Gather(const btCollisionDispatcher& dispatcher) {
    touches_.clear();
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        // Bullet keeps a manifold while two objects are merely near each other, so one without
        // points is not a touch.
        if (m->getNumContacts() == 0) continue;
        const int s0 = SlotOf(*m, true);
        const int s1 = SlotOf(*m, false);
        if (s0 < 0 || s1 < 0 || s0 == s1) continue;
        const auto i0 = static_cast<std::uint64_t>(s0);
        const auto i1 = static_cast<std::uint64_t>(s1);
        const auto index = static_cast<std::uint32_t>(i);
        // With body0 in slot 7 and body1 in slot 3 the key is (3 << 32) | 7 and the flag is false,
        // which lets Begin orient the normal later.
        touches_.push_back(i0 < i1 ? Touch{(i0 << 32) | i1, index, true} : Touch{(i1 << 32) | i0, index, false});
    }
    std::sort(touches_.begin(), touches_.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });
    // One collider pair normally owns one manifold; should Bullet hold two, the first wins.
    touches_.erase(
        std::unique(touches_.begin(), touches_.end(), [](const Touch& x, const Touch& y) { return x.key == y.key; }),
        touches_.end());
}

void ContactTracker::Update(const btCollisionDispatcher& dispatcher, ColliderTable colliders, std::uint32_t step,
                            int contactGrace, int triggerGrace, std::vector<ContactEvent>& contacts,
                            std::vector<TriggerEvent>& triggers) {
    Gather(dispatcher);
    next_.clear();
    std::size_t i = 0;
    std::size_t j = 0;
    const auto expire = [&](const Pair& pair) {
        // Clamped before the cast: a grace of -1 would otherwise become a huge unsigned number and
        // the pair would practically never expire.
        const auto grace = static_cast<std::uint32_t>(std::max(pair.trigger ? triggerGrace : contactGrace, 0));
        // With a grace of 2, a pair last seen at step 10 survives steps 11 and 12 and ends at 13.
        // The unsigned difference stays right when the step counter wraps.
        if (step - pair.lastSeen <= grace) {
            next_.push_back(pair);
        } else if (pair.trigger) {
            TriggerBoth(pair, colliders, TriggerEventType::Exit, triggers);
        } else {
            End(pair, colliders, contacts);
        }
    };
    // With remembered keys {A, B} and touches {B, C}, A goes to expire, B continues and C begins.
    // Each branch takes the smallest key left, so next_ comes out sorted, as the next merge
    // requires.
    while (i < pairs_.size() || j < touches_.size()) {
        if (j == touches_.size() || (i < pairs_.size() && pairs_[i].key < touches_[j].key)) {
            expire(pairs_[i++]);
        } else if (i == pairs_.size() || touches_[j].key < pairs_[i].key) {
            const Touch& t = touches_[j++];
            const bool trigger = colliders[Lower(t.key)]->IsTrigger() || colliders[Higher(t.key)]->IsTrigger();
            // The trigger flag is fixed here for the life of the pair, so its closing event
            // matches its opening one even if a collider changes its trigger state meanwhile.
            const Pair pair{t.key, step, trigger};
            if (trigger) {
                TriggerBoth(pair, colliders, TriggerEventType::Enter, triggers);
            } else {
                Begin(dispatcher, t, colliders, contacts);
            }
            next_.push_back(pair);
        } else {
            Pair pair = pairs_[i++];
            ++j;
            // A pair that touches again within its grace resumes here without a second Begin or
            // Enter.
            pair.lastSeen = step;
            if (pair.trigger) TriggerBoth(pair, colliders, TriggerEventType::Stay, triggers);
            next_.push_back(pair);
        }
    }
    pairs_.swap(next_);
}

// Closes the collider's pairs with no grace. It must run while the collider is still in the table,
// because End and TriggerBoth look up both sides there.
void ContactTracker::Drop(const PhysicsCollider& collider, ColliderTable colliders, std::vector<ContactEvent>& contacts,
                          std::vector<TriggerEvent>& triggers) {
    const std::uint32_t slot = collider.Id().index;
    const auto involved = [slot](const Pair& p) { return Lower(p.key) == slot || Higher(p.key) == slot; };
    for (const Pair& p : pairs_) {
        if (!involved(p)) continue;
        if (p.trigger) {
            TriggerBoth(p, colliders, TriggerEventType::Exit, triggers);
        } else {
            End(p, colliders, contacts);
        }
    }
    // Erasing keeps the remaining pairs in order, so the list is still sorted for the next Update.
    std::erase_if(pairs_, involved);
}

void ContactTracker::Begin(const btCollisionDispatcher& dispatcher, const Touch& touch, ColliderTable colliders,
                           std::vector<ContactEvent>& contacts) {
    // The manifold index was taken by Gather in the same Update; it is not kept in Pair, since
    // Bullet may reorder its manifolds later.
    const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(static_cast<int>(touch.manifold));
    const int count = std::min(m.getNumContacts(), kMaxContactPoints);
    const PhysicsCollider& lower = *colliders[Lower(touch.key)];
    const PhysicsCollider& higher = *colliders[Higher(touch.key)];
    // Bullet's normal points from body1 toward body0; each receiver gets it pointing from
    // the other collider toward itself.
    for (int side = 0; side < 2; ++side) {
        const PhysicsCollider& self = side == 0 ? lower : higher;
        const PhysicsCollider& other = side == 0 ? higher : lower;
        // If the lower slot is body1, side 0 gives true == false, so self is body1 and the normal
        // is flipped; side 1 gives false == false, so self is body0 and it is kept.
        const bool selfIsBody0 = (side == 0) == touch.lowerIsBody0;
        ContactEvent e;
        e.type = ContactEventType::Begin;
        e.collider = self.Id();
        e.otherCollider = other.Id();
        e.body = BodyIdOf(self);
        e.otherBody = BodyIdOf(other);
        // Velocity of the other as seen from self: if self moves at (3, 0, 0) toward a resting
        // collider, it receives (-3, 0, 0) and the other side (3, 0, 0).
        e.relativeVelocity = StepVelocityOf(other) - StepVelocityOf(self);
        e.pointCount = count;
        for (int k = 0; k < count; ++k) {
            const btManifoldPoint& p = m.getContactPoint(k);
            const btVector3 n = selfIsBody0 ? p.m_normalWorldOnB : -p.m_normalWorldOnB;
            // The position is midway between the two surface points, so both sides report the same
            // place; the distance is negative when the shapes overlap.
            e.points[static_cast<std::size_t>(k)] =
                ContactPoint{ToVec3((p.m_positionWorldOnA + p.m_positionWorldOnB) * 0.5f), ToVec3(n), p.getDistance()};
        }
        contacts.push_back(e);
    }
}

// Works from the stored key alone, as the manifold may be gone by now; hence no points or velocity
// are filled in.
void ContactTracker::End(const Pair& pair, ColliderTable colliders, std::vector<ContactEvent>& contacts) {
    const PhysicsCollider& lower = *colliders[Lower(pair.key)];
    const PhysicsCollider& higher = *colliders[Higher(pair.key)];
    for (int side = 0; side < 2; ++side) {
        const PhysicsCollider& self = side == 0 ? lower : higher;
        const PhysicsCollider& other = side == 0 ? higher : lower;
        ContactEvent e;
        e.type = ContactEventType::End;
        e.collider = self.Id();
        e.otherCollider = other.Id();
        e.body = BodyIdOf(self);
        e.otherBody = BodyIdOf(other);
        contacts.push_back(e);
    }
}

void ContactTracker::TriggerBoth(const Pair& pair, ColliderTable colliders, TriggerEventType type,
                                 std::vector<TriggerEvent>& triggers) {
    const PhysicsCollider& lower = *colliders[Lower(pair.key)];
    const PhysicsCollider& higher = *colliders[Higher(pair.key)];
    triggers.push_back(TriggerEvent{type, lower.Id(), higher.Id(), BodyIdOf(lower), BodyIdOf(higher)});
    triggers.push_back(TriggerEvent{type, higher.Id(), lower.Id(), BodyIdOf(higher), BodyIdOf(lower)});
}

} // namespace Engine::PhysicsDetail
