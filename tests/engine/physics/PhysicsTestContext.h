#pragma once
// A physics world on the stack with a fixed step, an event recorder and builders for the
// shapes the tests use (balls, a floor, a lathe bowl).
#include "engine/physics/PhysicsWorld.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace Engine::Testing {

/// Keeps every dispatched event, with the step it came from; optional hooks run inside the
/// handlers (to destroy things mid-dispatch).
class EventRecorder : public PhysicsEventListener {
public:
    struct Contact {
        ContactEvent event;
        std::uint64_t step;
    };
    struct Trigger {
        TriggerEvent event;
        std::uint64_t step;
    };

    void OnContact(const ContactEvent& e) override {
        contacts.push_back({e, step});
        if (onContact) onContact(e);
    }
    void OnTrigger(const TriggerEvent& e) override { triggers.push_back({e, step}); }
    void OnLeftBounds(const BoundsEvent& e) override { bounds.push_back(e); }

    /// Contact events of type `type` received by `receiver`.
    int CountContacts(ColliderId receiver, ContactEventType type) const {
        int n = 0;
        for (const Contact& c : contacts) n += c.event.collider == receiver && c.event.type == type;
        return n;
    }
    /// Trigger event types received by `receiver`, in order.
    std::vector<TriggerEventType> TriggerSequence(ColliderId receiver) const {
        std::vector<TriggerEventType> out;
        for (const Trigger& t : triggers) {
            if (t.event.collider == receiver) out.push_back(t.event.type);
        }
        return out;
    }
    void Clear() {
        contacts.clear();
        triggers.clear();
        bounds.clear();
    }

    std::vector<Contact> contacts;
    std::vector<Trigger> triggers;
    std::vector<BoundsEvent> bounds;
    std::function<void(const ContactEvent&)> onContact;
    std::uint64_t step = 0;
};

struct Ball {
    BodyId body;
    ColliderId collider;
};

class PhysicsTestContext {
public:
    explicit PhysicsTestContext(const PhysicsWorldSettings& settings = {}, float stepLength = 0.02f)
        : m_world(settings), m_step(stepLength) {}

    PhysicsWorld& World() { return m_world; }
    EventRecorder& Events() { return m_events; }
    float StepLength() const { return m_step; }
    PhysicsBody& Body(BodyId id) { return *m_world.Body(id); }
    PhysicsCollider& Collider(ColliderId id) { return *m_world.Collider(id); }

    /// Steps the world `count` times, dispatching the events after each step. `beforeStep`
    /// runs ahead of every step (the place of FixedUpdate).
    void Step(int count = 1, const std::function<void()>& beforeStep = {}) {
        for (int i = 0; i < count; ++i) {
            if (beforeStep) beforeStep();
            m_world.Step(m_step);
            m_events.step = m_world.StepCount();
            m_world.DispatchEvents(m_events);
        }
    }
    void RunSeconds(float seconds, const std::function<void()>& beforeStep = {}) {
        Step(static_cast<int>(std::lround(seconds / m_step)), beforeStep);
    }

    Ball AddBall(Vec3 position, float radius = 0.5f, int layer = 0, float mass = 1.0f) {
        BodyCreationSettings b;
        b.position = position;
        b.mass = mass;
        const BodyId body = m_world.CreateBody(b);
        ColliderSettings c = ColliderSettings::Sphere(radius);
        c.body = body;
        c.layer = layer;
        return Ball{body, m_world.CreateCollider(c)};
    }

    /// A static box whose top face is at height `top`.
    ColliderId AddFloor(float top = 0.0f, int layer = 0, float halfSize = 50.0f) {
        ColliderSettings c = ColliderSettings::Box(Vec3{halfSize, 0.5f, halfSize});
        c.position = Vec3{0.0f, top - 0.5f, 0.0f};
        c.layer = layer;
        return m_world.CreateCollider(c);
    }

    /// A static paraboloid bowl (y = height * (r / radius)^2) centred on the origin, built
    /// as a lathe: a fan of `segments` triangles at the pole and quad rings outward.
    ColliderId AddBowl(float radius = 10.0f, float height = 5.0f, int segments = 32, int rings = 12, int layer = 0) {
        ColliderSettings c = BowlSettings(radius, height, segments, rings);
        c.layer = layer;
        return m_world.CreateCollider(c);
    }

    static ColliderSettings BowlSettings(float radius, float height, int segments, int rings) {
        std::vector<Vec3> vertices{Vec3{0.0f}};
        for (int k = 1; k <= rings; ++k) {
            const float r = radius * static_cast<float>(k) / static_cast<float>(rings);
            const float y = height * (r / radius) * (r / radius);
            for (int j = 0; j < segments; ++j) {
                const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(j) / static_cast<float>(segments);
                vertices.push_back(Vec3{r * std::cos(a), y, r * std::sin(a)});
            }
        }
        const auto ringVertex = [segments](int ring, int j) {
            return static_cast<std::uint32_t>(1 + (ring - 1) * segments + (j % segments));
        };
        std::vector<std::uint32_t> indices;
        for (int j = 0; j < segments; ++j) indices.insert(indices.end(), {0u, ringVertex(1, j + 1), ringVertex(1, j)});
        for (int k = 1; k < rings; ++k) {
            for (int j = 0; j < segments; ++j) {
                const std::uint32_t a = ringVertex(k, j), b = ringVertex(k, j + 1), c = ringVertex(k + 1, j),
                                    d = ringVertex(k + 1, j + 1);
                indices.insert(indices.end(), {a, b, c, b, d, c});
            }
        }
        return ColliderSettings::Mesh(std::move(vertices), std::move(indices));
    }

private:
    PhysicsWorld m_world;
    float m_step;
    EventRecorder m_events;
};

inline PhysicsWorldSettings NoGravity() {
    PhysicsWorldSettings s;
    s.gravity = Vec3{0.0f};
    return s;
}

} // namespace Engine::Testing
