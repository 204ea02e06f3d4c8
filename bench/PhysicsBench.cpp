// Physics layer against bare Bullet doing the same work: N spheres (radius 0.5 to 1.5) in a
// lathe bowl of 1,728 triangles, every step a contact-begin pass plus, per body, a ground
// sphere check, a neighbourhood sphere overlap and a short ray. Each sphere carries the
// characters' two trigger boxes, a thin one under it and one on top, that meet only each
// other (a slam), on both sides. Also counts the allocations
// of a warm step and the contact re-begins of a resting pile.
//
//   BM_PhysicsLayer     PhysicsWorld: Step, DispatchEvents, CheckSphere, OverlapSphere, Raycast
//   BM_BareBullet       btDiscreteDynamicsWorld: the same gravity, drag and sphere contact slop,
//                       stepSimulation, sorted manifold diff with the same 3-step grace,
//                       broadphase-tree walks with sphere-triangle tests (processAllTriangles),
//                       rayTest with a closest-hit callback; started from the layer's pile
//   BM_LayerOverBare    both alternately on the same pile: the layer/bare ratio (goal <= 1.2)
//   BM_RestingPile      begins and re-begins per simulated second once a pile has settled
// Arguments: bodies 8/128/512; queries 0 = step and contact pass only, 1 = full work,
// 2 = queries only (no step).
#include "AllocationCounter.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereTests.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <btBulletDynamicsCommon.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <new>
#include <numbers>
#include <unordered_map>
#include <vector>

// ---------------------------------------------------------------------------------------
// [SECTION] Allocation counting (bench/AllocationCounter.h)

namespace {
void* BulletAlloc(std::size_t size) { return BenchAlloc::CountedMalloc(size); }
void BulletFree(void* p) { BenchAlloc::RawFree(p); }
using BenchAlloc::CountScope;
} // namespace

namespace {

using namespace Engine;

constexpr float kStep = 0.02f;
constexpr int kGrace = 3;
constexpr float kDrag = 0.5f;
constexpr int kWarmupSteps = 400; // 8 s: the spheres fall in and settle
// The characters' slam volume under the ball and hit box on top, as the game's templates
// make them for a ball of radius 0.5, scaled with the radius.
constexpr int kSlamAttack = 7;
constexpr int kSlamHitBox = 8;
struct TriggerBox {
    int layer;
    float offset; ///< up from the centre, in radii
    Vec3 size;    ///< full size for a ball of radius 0.5
};
constexpr TriggerBox kTriggerBoxes[] = {{kSlamAttack, -1.0f, {0.8f, 0.3f, 0.8f}},
                                        {kSlamHitBox, 0.8f, {0.7f, 0.3f, 0.7f}}};

PhysicsWorldSettings WithSlamLayers() {
    PhysicsWorldSettings settings;
    for (int i = 0; i < kLayerCount; ++i) {
        if (i != kSlamHitBox) settings.layers.IgnoreLayerCollision(kSlamAttack, i);
        if (i != kSlamAttack) settings.layers.IgnoreLayerCollision(kSlamHitBox, i);
    }
    return settings;
}

// ---------------------------------------------------------------------------------------
// [SECTION] Shared scene

struct Bowl {
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;
};

// Paraboloid of radius 20 and depth 10: a 64-triangle fan at the pole and 13 quad rings,
// 64 + 13 * 128 = 1,728 triangles.
Bowl MakeBowl() {
    constexpr int kSegments = 64;
    constexpr int kRings = 14;
    constexpr float kRadius = 20.0f;
    constexpr float kDepth = 10.0f;
    Bowl b;
    b.vertices.push_back(Vec3{0.0f});
    for (int k = 1; k <= kRings; ++k) {
        const float r = kRadius * static_cast<float>(k) / kRings;
        for (int j = 0; j < kSegments; ++j) {
            const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(j) / kSegments;
            b.vertices.push_back(Vec3{r * std::cos(a), kDepth * (r / kRadius) * (r / kRadius), r * std::sin(a)});
        }
    }
    const auto v = [](int ring, int j) {
        return static_cast<std::uint32_t>(1 + (ring - 1) * kSegments + j % kSegments);
    };
    for (int j = 0; j < kSegments; ++j) b.indices.insert(b.indices.end(), {0u, v(1, j + 1), v(1, j)});
    for (int k = 1; k < kRings; ++k) {
        for (int j = 0; j < kSegments; ++j) {
            b.indices.insert(b.indices.end(),
                             {v(k, j), v(k, j + 1), v(k + 1, j), v(k, j + 1), v(k + 1, j + 1), v(k + 1, j)});
        }
    }
    return b;
}

struct Spawn {
    Vec3 position;
    float radius;
    Quat rotation = kIdentity;
    Vec3 velocity{0.0f};
    Vec3 angularVelocity{0.0f};
};

// Layers of a 3.2 m grid over the bowl, radii spread over 0.5..1.5 by the golden ratio.
std::vector<Spawn> MakeSpawns(int count) {
    std::vector<Spawn> out;
    for (int layer = 0; static_cast<int>(out.size()) < count; ++layer) {
        for (int ix = -4; ix <= 4 && static_cast<int>(out.size()) < count; ++ix) {
            for (int iz = -4; iz <= 4 && static_cast<int>(out.size()) < count; ++iz) {
                const Vec3 p{3.2f * static_cast<float>(ix), 12.0f + 3.2f * static_cast<float>(layer),
                             3.2f * static_cast<float>(iz)};
                if (p.x * p.x + p.z * p.z > 14.0f * 14.0f) continue;
                const float f = std::fmod(0.6180339f * static_cast<float>(out.size()), 1.0f);
                out.push_back(Spawn{p, 0.5f + f});
            }
        }
    }
    return out;
}

// ---------------------------------------------------------------------------------------
// [SECTION] Our layer

class BeginCounter final : public PhysicsEventListener {
public:
    void OnContact(const ContactEvent& e) override { begins += e.type == ContactEventType::Begin; }
    long begins = 0;
};

struct LayerScene {
    explicit LayerScene(int count, const PhysicsWorldSettings& settings = WithSlamLayers()) : world(settings) {
        const Bowl bowl = MakeBowl();
        ColliderSettings mesh = ColliderSettings::Mesh(bowl.vertices, bowl.indices);
        mesh.layer = PhysicsLayers::kArena;
        world.CreateCollider(mesh);
        for (const Spawn& s : MakeSpawns(count)) {
            BodyCreationSettings b;
            b.position = s.position;
            b.drag = kDrag;
            const BodyId id = world.CreateBody(b);
            ColliderSettings c = ColliderSettings::Sphere(s.radius);
            c.body = id;
            c.layer = PhysicsLayers::kCharacter;
            world.CreateCollider(c);
            for (const TriggerBox& box : kTriggerBoxes) {
                ColliderSettings t =
                    ColliderSettings::Box(box.size * s.radius, Vec3{0.0f, box.offset * s.radius, 0.0f});
                t.body = id;
                t.layer = box.layer;
                t.isTrigger = true;
                world.CreateCollider(t);
            }
            bodies.push_back(world.Body(id));
            radii.push_back(s.radius);
        }
        neighbours.reserve(64);
    }

    void Step(bool queries = true, bool step = true) {
        if (step) {
            world.Step(kStep);
            world.DispatchEvents(counter);
        }
        if (!queries) return;
        const LayerMask ground = world.Layers().GetMask({"Arena", "Floor", "Wave"});
        const LayerMask arena = LayerBit(PhysicsLayers::kArena);
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            const PhysicsBody& b = *bodies[i];
            const Vec3 c = b.Position();
            const float r = radii[i];
            grounded += world.CheckSphere(c - Vec3{0.0f, 0.75f * r, 0.0f}, 0.25f * r,
                                          {ground, QueryTriggers::Ignore, b.Id(), {}});
            touching += world.OverlapSphere(c, r + 0.25f, {kAllLayers, QueryTriggers::Collide, b.Id(), {}}, neighbours);
            rayHits += world
                           .Raycast(c - Vec3{0.0f, r - 0.5f, 0.0f}, Vec3{1.0f, 0.0f, 0.0f}, r,
                                    {arena, QueryTriggers::Ignore, b.Id(), {}})
                           .has_value();
        }
    }

    /// Where every sphere is and how it moves, to start the bare world from the same pile.
    std::vector<Spawn> Snapshot() const {
        std::vector<Spawn> out;
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            const PhysicsBody& b = *bodies[i];
            out.push_back(Spawn{b.Position(), radii[i], b.Rotation(), b.Velocity(), b.AngularVelocity()});
        }
        return out;
    }

    PhysicsWorld world;
    BeginCounter counter;
    std::vector<PhysicsBody*> bodies;
    std::vector<float> radii;
    std::vector<ColliderId> neighbours;
    long grounded = 0, touching = 0, rayHits = 0;
};

// ---------------------------------------------------------------------------------------
// [SECTION] Bare Bullet

// Bullet's default near callback plus the layer's contact slop for sphere pairs: without it
// resting spheres flicker and the bare loop would not report the same begins.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!dispatcher.needsCollision(o0, o1)) return;
    btCollisionObjectWrapper w0(nullptr, o0->getCollisionShape(), o0, o0->getWorldTransform(), -1, -1);
    btCollisionObjectWrapper w1(nullptr, o1->getCollisionShape(), o1, o1->getWorldTransform(), -1, -1);
    if (!pair.m_algorithm) pair.m_algorithm = dispatcher.findAlgorithm(&w0, &w1, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    if (!pair.m_algorithm) return;
    btManifoldResult result(&w0, &w1);
    if (o0->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE &&
        o1->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        result.m_closestPointDistanceThreshold = 0.005f;
    }
    pair.m_algorithm->processCollision(&w0, &w1, info, &result);
}

struct BareScene {
    explicit BareScene(const std::vector<Spawn>& spawns)
        : dispatcher(&configuration), world(&dispatcher, &broadphase, &solver, &configuration) {
        world.setGravity(btVector3(0, 0, 0));
        world.setForceUpdateAllAabbs(false);
        dispatcher.setNearCallback(&NearCallback);
        const Bowl bowl = MakeBowl();
        for (const Vec3& v : bowl.vertices) vertices.insert(vertices.end(), {v.x, v.y, v.z});
        for (std::uint32_t i : bowl.indices) indices.push_back(static_cast<int>(i));
        meshData = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(indices.size() / 3), indices.data(), 3 * static_cast<int>(sizeof(int)),
            static_cast<int>(vertices.size() / 3), vertices.data(), 3 * static_cast<int>(sizeof(float)));
        mesh = std::make_unique<btBvhTriangleMeshShape>(meshData.get(), true, true);
        btRigidBody::btRigidBodyConstructionInfo meshInfo(0.0f, nullptr, mesh.get());
        meshBody = std::make_unique<btRigidBody>(meshInfo);
        meshBody->setUserIndex(0);
        world.addRigidBody(meshBody.get());
        for (const Spawn& s : spawns) {
            auto shape = std::make_unique<btSphereShape>(s.radius);
            btVector3 inertia;
            shape->calculateLocalInertia(1.0f, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape.get(), inertia);
            info.m_startWorldTransform.setOrigin(btVector3(s.position.x, s.position.y, s.position.z));
            info.m_startWorldTransform.setRotation(
                btQuaternion(s.rotation.x, s.rotation.y, s.rotation.z, s.rotation.w));
            auto body = std::make_unique<btRigidBody>(info);
            body->setActivationState(DISABLE_DEACTIVATION);
            body->setFlags(BT_DISABLE_WORLD_GRAVITY); // no gyroscopic term, as in the layer
            body->setLinearVelocity(btVector3(s.velocity.x, s.velocity.y, s.velocity.z));
            body->setAngularVelocity(btVector3(s.angularVelocity.x, s.angularVelocity.y, s.angularVelocity.z));
            body->setUserIndex(static_cast<int>(bodies.size()) + 1);
            world.addRigidBody(body.get());
            for (const TriggerBox& box : kTriggerBoxes) {
                Trigger t;
                t.shape = std::make_unique<btBoxShape>(btVector3(box.size.x, box.size.y, box.size.z) * s.radius);
                t.offset = btVector3(0, box.offset * s.radius, 0);
                t.object = std::make_unique<btCollisionObject>();
                t.object->setCollisionShape(t.shape.get());
                t.object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                            btCollisionObject::CF_NO_CONTACT_RESPONSE);
                t.object->setActivationState(DISABLE_DEACTIVATION);
                t.object->setUserIndex(static_cast<int>(100000 + triggers.size())); // apart from the bodies' numbers
                t.object->setUserPointer(body.get());                               // its owner, whose queries skip it
                t.body = body.get();
                t.object->setWorldTransform(body->getWorldTransform() *
                                            btTransform(btQuaternion::getIdentity(), t.offset));
                // Group bits: an attack volume meets hit boxes only, and the other way round.
                const int group = box.layer == kSlamAttack ? 64 : 128;
                const int mask = box.layer == kSlamAttack ? 128 : 64;
                world.addCollisionObject(t.object.get(), group, mask);
                triggers.push_back(std::move(t));
            }
            shapes.push_back(std::move(shape));
            bodies.push_back(std::move(body));
        }
        stack.reserve(128);
        neighbours.reserve(64);
    }
    ~BareScene() {
        for (auto& t : triggers) world.removeCollisionObject(t.object.get());
        for (auto& b : bodies) world.removeRigidBody(b.get());
        world.removeRigidBody(meshBody.get());
    }

    // Contact begins: pairs of user indices from the manifolds with points, sorted, merged
    // against the last steps' pairs; a pair ends after kGrace steps apart.
    void DiffContacts() {
        current.clear();
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            if (m->getNumContacts() == 0) continue;
            const auto a = static_cast<std::uint64_t>(m->getBody0()->getUserIndex());
            const auto b = static_cast<std::uint64_t>(m->getBody1()->getUserIndex());
            current.push_back(a < b ? (a << 32) | b : (b << 32) | a);
        }
        std::sort(current.begin(), current.end());
        next.clear();
        std::size_t i = 0, j = 0;
        while (i < pairs.size() || j < current.size()) {
            if (j == current.size() || (i < pairs.size() && pairs[i].key < current[j])) {
                if (step - pairs[i].lastSeen <= kGrace) next.push_back(pairs[i]);
                ++i;
            } else if (i == pairs.size() || current[j] < pairs[i].key) {
                ++begins;
                next.push_back(Pair{current[j++], step});
            } else {
                next.push_back(Pair{current[j++], step});
                ++i;
            }
        }
        pairs.swap(next);
    }

    // Visits the broadphase leaves overlapping the sphere's box until `visit` says stop.
    template <class Visit>
    bool Walk(const btVector3& c, float r, Visit&& visit) {
        const btVector3 e(r, r, r);
        const btDbvtVolume volume = btDbvtVolume::FromMM(c - e, c + e);
        for (const btDbvt& tree : broadphase.m_sets) {
            if (!tree.m_root) continue;
            stack.clear();
            stack.push_back(tree.m_root);
            while (!stack.empty()) {
                const btDbvtNode* n = stack.back();
                stack.pop_back();
                if (!Intersect(n->volume, volume)) continue;
                if (n->isinternal()) {
                    stack.push_back(n->childs[0]);
                    stack.push_back(n->childs[1]);
                } else if (visit(static_cast<const btCollisionObject*>(
                               static_cast<btBroadphaseProxy*>(n->data)->m_clientObject))) {
                    return true;
                }
            }
        }
        return false;
    }

    bool TouchesMesh(const btVector3& c, float r) const {
        return PhysicsDetail::SphereTouchesMesh(*mesh, meshBody->getWorldTransform().invXform(c), r);
    }

    struct SkipSelfArenaRay final : btCollisionWorld::ClosestRayResultCallback {
        SkipSelfArenaRay(const btVector3& from, const btVector3& to, const btCollisionObject* s,
                         const btCollisionObject* m)
            : ClosestRayResultCallback(from, to), self(s), meshObject(m) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return o != self && o == meshObject;
        }
        const btCollisionObject* self;
        const btCollisionObject* meshObject;
    };

    void Step(bool queries = true, bool stepping = true) {
        if (stepping) StepOnly();
        if (!queries) return;
        Queries();
    }
    void StepOnly() {
        // Gravity and drag as the layer integrates them, so that both piles move alike.
        const btVector3 g(0, -9.81f * kStep, 0);
        for (auto& b : bodies) {
            b->setLinearVelocity((b->getLinearVelocity() + g) / (1.0f + kDrag * kStep));
            b->setAngularVelocity(b->getAngularVelocity() / (1.0f + 0.05f * kStep));
        }
        world.stepSimulation(kStep, 0, kStep);
        // The trigger boxes follow their bodies, as the layer moves them after a step.
        for (Trigger& t : triggers) {
            t.object->setWorldTransform(t.body->getWorldTransform() *
                                        btTransform(btQuaternion::getIdentity(), t.offset));
            world.updateSingleAabb(t.object.get());
        }
        ++step;
        DiffContacts();
    }
    void Queries() {
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            const btRigidBody* self = bodies[i].get();
            const btVector3 c = self->getWorldTransform().getOrigin();
            const float r = shapes[i]->getRadius();
            // Ground: the mesh only (the layer's "Arena|Floor|Wave" mask holds no sphere).
            const btVector3 probe = c - btVector3(0, 0.75f * r, 0);
            grounded += Walk(probe, 0.25f * r, [&](const btCollisionObject* o) {
                return o == meshBody.get() && TouchesMesh(probe, 0.25f * r);
            });
            neighbours.clear();
            Walk(c, r + 0.25f, [&](const btCollisionObject* o) {
                if (o == self || o->getUserPointer() == self) return false;
                if (o == meshBody.get()) {
                    if (TouchesMesh(c, r + 0.25f)) neighbours.push_back(o);
                    return false;
                }
                if (o->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE) {
                    const auto* box = static_cast<const btBoxShape*>(o->getCollisionShape());
                    if (PhysicsDetail::SphereTouchesBox(o->getWorldTransform(), box->getHalfExtentsWithMargin(), c,
                                                        r + 0.25f))
                        neighbours.push_back(o);
                    return false;
                }
                const float reach = r + 0.25f + static_cast<const btSphereShape*>(o->getCollisionShape())->getRadius();
                if ((o->getWorldTransform().getOrigin() - c).length2() <= reach * reach) neighbours.push_back(o);
                return false;
            });
            touching += static_cast<long>(neighbours.size());
            const btVector3 from = c - btVector3(0, r - 0.5f, 0);
            const btVector3 to = from + btVector3(r, 0, 0);
            SkipSelfArenaRay ray(from, to, self, meshBody.get());
            world.rayTest(from, to, ray);
            rayHits += ray.hasHit();
        }
    }

    struct Pair {
        std::uint64_t key;
        std::uint64_t lastSeen;
    };
    struct Trigger {
        std::unique_ptr<btBoxShape> shape;
        std::unique_ptr<btCollisionObject> object;
        const btRigidBody* body = nullptr;
        btVector3 offset;
    };

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    std::vector<float> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> meshData;
    std::unique_ptr<btBvhTriangleMeshShape> mesh;
    std::unique_ptr<btRigidBody> meshBody;
    std::vector<std::unique_ptr<btSphereShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<Trigger> triggers;
    std::vector<std::uint64_t> current;
    std::vector<Pair> pairs, next;
    std::vector<const btDbvtNode*> stack;
    std::vector<const btCollisionObject*> neighbours;
    std::uint64_t step = 0;
    long begins = 0, grounded = 0, touching = 0, rayHits = 0;
};

// ---------------------------------------------------------------------------------------
// [SECTION] Benchmarks

// Scenes are built and settled once per size and kept, so that the benchmark library may
// call a benchmark as often as it likes: every timed step is a steady-state step. The bare
// world starts from the settled pile of the layer's world, so that both time the same pile.
template <class Scene>
Scene& Settled(int count);

template <>
LayerScene& Settled<LayerScene>(int count) {
    static std::vector<std::pair<int, std::unique_ptr<LayerScene>>> scenes;
    for (auto& [n, scene] : scenes) {
        if (n == count) return *scene;
    }
    auto scene = std::make_unique<LayerScene>(count);
    for (int i = 0; i < kWarmupSteps; ++i) scene->Step();
    scenes.emplace_back(count, std::move(scene));
    return *scenes.back().second;
}

template <>
BareScene& Settled<BareScene>(int count) {
    static std::vector<std::pair<int, std::unique_ptr<BareScene>>> scenes;
    for (auto& [n, scene] : scenes) {
        if (n == count) return *scene;
    }
    auto scene = std::make_unique<BareScene>(Settled<LayerScene>(count).Snapshot());
    for (int i = 0; i < 25; ++i) scene->Step(); // its contact caches warm up
    scenes.emplace_back(count, std::move(scene));
    return *scenes.back().second;
}

template <class Scene>
void RunSteps(benchmark::State& state) {
    Scene& scene = Settled<Scene>(static_cast<int>(state.range(0)));
    const bool queries = state.range(1) != 0;
    const long grounded = scene.grounded, touching = scene.touching;
    const bool stepping = state.range(1) != 2;
    for (auto _ : state) scene.Step(queries, stepping);
    const auto steps = static_cast<double>(state.iterations());
    state.counters["grounded/step"] = static_cast<double>(scene.grounded - grounded) / steps;
    state.counters["touching/step"] = static_cast<double>(scene.touching - touching) / steps;
}

void BM_PhysicsLayer(benchmark::State& state) {
    RunSteps<LayerScene>(state);
    // A warm step should allocate nothing: count over a few more.
    LayerScene& scene = Settled<LayerScene>(static_cast<int>(state.range(0)));
    long allocations = 0;
    {
        CountScope scope;
        for (int i = 0; i < 20; ++i) scene.Step(state.range(1) != 0);
        allocations = BenchAlloc::Count();
    }
    state.counters["allocs/step"] = static_cast<double>(allocations) / 20.0;
}

void BM_BareBullet(benchmark::State& state) { RunSteps<BareScene>(state); }

// Both worlds stepped alternately on the same pile, each step timed on its own: whatever
// else the machine does falls on both alike, so their ratio is steadier than two separate
// runs. layer/bare is the figure the layer is held to (goal: at most 1.2).
void BM_LayerOverBare(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool queries = state.range(1) != 0;
    LayerScene& layer = Settled<LayerScene>(count);
    BareScene& bare = Settled<BareScene>(count);
    using Clock = std::chrono::steady_clock;
    Clock::duration layerTime{}, bareTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        layer.Step(queries);
        const auto t1 = Clock::now();
        bare.Step(queries);
        const auto t2 = Clock::now();
        layerTime += t1 - t0;
        bareTime += t2 - t1;
    }
    const double steps = static_cast<double>(state.iterations());
    const double layerUs = std::chrono::duration<double, std::micro>(layerTime).count() / steps;
    const double bareUs = std::chrono::duration<double, std::micro>(bareTime).count() / steps;
    state.counters["layer_us"] = layerUs;
    state.counters["bare_us"] = bareUs;
    state.counters["layer/bare"] = layerUs / bareUs;
}

// Begins per simulated second once a pile rests, and how many of them began again within
// 10 steps of the pair's end (the flicker). Args: bodies, grace in steps, sphere slop in
// millimetres; {3, 5} is the layer's default, {0, 0} raw Bullet, {3, 0} the grace alone.
void BM_RestingPile(benchmark::State& state) {
    struct Recorder final : PhysicsEventListener {
        void OnContact(const ContactEvent& e) override {
            const std::uint64_t key = (std::uint64_t{e.collider.index} << 32) | e.otherCollider.index;
            if (e.type == ContactEventType::End) {
                lastEnd[key] = step;
                return;
            }
            ++begins;
            if (const auto it = lastEnd.find(key); it != lastEnd.end() && step - it->second <= 10) ++reBegins;
        }
        std::unordered_map<std::uint64_t, std::uint64_t> lastEnd;
        long begins = 0, reBegins = 0;
        std::uint64_t step = 0;
    };
    PhysicsWorldSettings settings;
    settings.contactGraceSteps = static_cast<int>(state.range(1));
    settings.sphereContactSlop = static_cast<float>(state.range(2)) * 0.001f;
    LayerScene scene(static_cast<int>(state.range(0)), settings);
    for (int i = 0; i < 2 * kWarmupSteps; ++i) scene.Step(false);
    Recorder recorder;
    constexpr int kSteps = 500; // 10 s
    for (auto _ : state) {
        for (int i = 0; i < kSteps; ++i) {
            scene.world.Step(kStep);
            recorder.step = scene.world.StepCount();
            scene.world.DispatchEvents(recorder);
        }
    }
    const double seconds = kSteps * kStep * static_cast<double>(state.iterations());
    // Each begin reaches both sides: count pairs.
    state.counters["begins/s"] = static_cast<double>(recorder.begins) / 2.0 / seconds;
    state.counters["reBegins/s"] = static_cast<double>(recorder.reBegins) / 2.0 / seconds;
    state.counters["pairs"] = scene.world.ActivePairCount();
}

// {bodies, queries on}: the step alone (with the contact pass) and the full per-step work.
void Sizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"bodies", "queries"});
    for (int n : {8, 128, 512}) {
        b->Args({n, 0});
        b->Args({n, 1});
        b->Args({n, 2});
    }
    b->Unit(benchmark::kMicrosecond);
}

[[maybe_unused]] const bool kCustomBulletAllocator = [] {
    btAlignedAllocSetCustom(&BulletAlloc, &BulletFree);
    return true;
}();

} // namespace

BENCHMARK(BM_PhysicsLayer)->Apply(Sizes);
BENCHMARK(BM_BareBullet)->Apply(Sizes);
BENCHMARK(BM_LayerOverBare)
    ->ArgNames({"bodies", "queries"})
    ->ArgsProduct({{8, 128, 512}, {0, 1}})
    ->MinTime(2.0)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RestingPile)
    ->ArgNames({"bodies", "grace", "slopMm"})
    ->ArgsProduct({{128, 512}, {3}, {5}})
    ->Args({512, 0, 0})
    ->Args({512, 3, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
