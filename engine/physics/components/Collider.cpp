/*
 * Keeps one collider in the physics world for each scene component and pushes the component's
 * later changes into it. Create builds the settings from the object's scale and pose, asks the
 * derived class for its shape through FillShape, and stores the returned id, which every later
 * call resolves again through PhysicsInternal. SyncInternal then compares the live collider with
 * the object and writes only what differs. With no current physics system, or before Create has
 * run, the calls change just the component's own fields.
 */
#include "engine/physics/components/Collider.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/components/PhysicsSystem.h"
#include "engine/physics/components/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Mirrored objects have negative scale axes; taking absolute values keeps radii and half extents
// from turning negative.
Vec3 AbsScale(Vec3 s) { return {std::abs(s.x), std::abs(s.y), std::abs(s.z)}; }

// Pose of `object` in the frame of `body`'s object (world units, no scale).
void FrameIn(const Transform& object, const Transform* body, Vec3& position, Quat& rotation) {
    if (!body) {
        position = object.Position();
        rotation = object.Rotation();
        return;
    }
    const Quat inv = glm::inverse(body->Rotation());
    position = inv * (object.Position() - body->Position());
    rotation = glm::normalize(inv * object.Rotation());
}

// Compares squared distance, so 1e-12 means the points lie less than 1e-6 apart.
bool Near(Vec3 a, Vec3 b) { return glm::dot(a - b, a - b) < 1e-12f; }

} // namespace

PhysicsCollider* Collider::PhysicsInternal() const {
    PhysicsSystem* system = PhysicsSystem::Current();
    return system ? system->GetPhysicsWorld().Collider(colliderId_) : nullptr;
}

Rigidbody* Collider::AttachedRigidbody() const { return attached_.Get(); }

void Collider::IsTrigger(bool value) {
    isTrigger = value;
    if (PhysicsCollider* c = PhysicsInternal()) c->IsTrigger(value);
}

// Without a physics collider the result is a box of zero size at the object's position.
Aabb Collider::Bounds() const {
    if (const PhysicsCollider* c = PhysicsInternal()) return c->WorldBounds();
    return Aabb{transform().Position(), transform().Position()};
}

void Collider::Awake() { Create(); }

// Does nothing when a collider already exists, so a caller that wants a new one must clear
// colliderId_ first, as Rebuild does.
void Collider::Create() {
    PhysicsSystem* system = PhysicsSystem::Current();
    if (!system || colliderId_.IsValid()) return;
    Rigidbody* body = gameObject().GetComponentInParent<Rigidbody>();
    attached_ = body;
    // The collider may wake before its Rigidbody does, so the body is made here on demand; its id
    // is needed for the settings below.
    PhysicsBody* physicsBody = body ? body->EnsureBodyInternal() : nullptr;
    ColliderSettings s;
    builtScale_ = AbsScale(transform().LossyScale());
    FillShape(s, builtScale_);
    s.center = center * builtScale_;
    FrameIn(transform(), body ? &body->transform() : nullptr, s.position, s.rotation);
    // A default BodyId marks a collider without a body, whose frame is then its world pose.
    s.body = physicsBody ? physicsBody->Id() : BodyId{};
    s.layer = gameObject().Layer();
    s.isTrigger = isTrigger;
    s.enabled = IsActiveAndEnabled() || (Enabled() && gameObject().ActiveInHierarchy());
    s.friction = friction;
    s.restitution = restitution;
    // Queries and events cast this pointer back to Collider*, so it has to be stored as exactly
    // that type.
    s.user = this;
    colliderId_ = system->GetPhysicsWorld().CreateCollider(s);
    system->RegisterInternal(*this);
}

// Destroys and recreates the collider, which also looks up the parent Rigidbody again. The id
// changes, so an id taken earlier through IdInternal must not be kept across this call.
void Collider::Rebuild() {
    PhysicsSystem* system = PhysicsSystem::Current();
    if (!system || !colliderId_.IsValid()) return;
    system->UnregisterInternal(*this);
    system->GetPhysicsWorld().DestroyCollider(colliderId_);
    colliderId_ = {};
    Create();
}

void Collider::OnEnable() {
    if (PhysicsCollider* c = PhysicsInternal()) c->Enabled(true);
}

void Collider::OnDisable() {
    if (PhysicsCollider* c = PhysicsInternal()) c->Enabled(false);
}

void Collider::OnDestroy() {
    PhysicsSystem* system = PhysicsSystem::Current();
    if (!system || !colliderId_.IsValid()) return;
    system->UnregisterInternal(*this);
    system->GetPhysicsWorld().DestroyCollider(colliderId_);
    colliderId_ = {};
}

void Collider::SyncInternal() {
    PhysicsCollider* c = PhysicsInternal();
    if (!c) return;
    const bool enabled = IsActiveAndEnabled();
    if (c->Enabled() != enabled) c->Enabled(enabled);
    if (!enabled) return;
    if (c->Layer() != gameObject().Layer()) c->Layer(gameObject().Layer());
    // Fields written after waking take effect at the next step.
    if (c->IsTrigger() != isTrigger) c->IsTrigger(isTrigger);
    const Vec3 scale = AbsScale(transform().LossyScale());
    // builtScale_ is the scale the current shape was made with; shape data is recomputed only when
    // the object has moved away from it.
    if (!Near(scale, builtScale_)) {
        ColliderSettings s;
        FillShape(s, scale);
        builtScale_ = scale;
        if (s.shape == ShapeType::Sphere) c->Radius(s.radius);
        if (s.shape == ShapeType::Box) c->HalfExtents(s.halfExtents);
        // A mesh has the scale baked into its vertices, so it is built anew. Create also sets
        // centre and frame, which leaves nothing for the rest of this method.
        if (s.shape == ShapeType::TriangleMesh) {
            Rebuild();
            return;
        }
        c->Center(center * scale);
    }
    Rigidbody* body = attached_.Get();
    // A collider on the body's own object moves with the body; others keep their offset.
    if (body && &body->gameObject() == &gameObject()) return;
    Vec3 position;
    Quat rotation;
    FrameIn(transform(), body ? &body->transform() : nullptr, position, rotation);
    // The quaternions q and -q are the same rotation, hence the absolute dot product. The limit
    // 0.999999 lets differences of up to about 0.16 degrees pass without an update.
    if (!Near(position, c->FramePosition()) || std::abs(glm::dot(rotation, c->FrameRotation())) < 0.999999f)
        c->Frame(position, rotation);
}

void SphereCollider::Radius(float value) {
    radius = value;
    if (PhysicsCollider* c = PhysicsInternal()) {
        ColliderSettings s;
        FillShape(s, AbsScale(transform().LossyScale()));
        c->Radius(s.radius);
    }
}

// A sphere cannot stretch, so the largest axis decides: radius 0.5 at scale (1,2,3) becomes 1.5.
void SphereCollider::FillShape(ColliderSettings& settings, Vec3 lossyScale) const {
    settings.shape = ShapeType::Sphere;
    settings.radius = radius * std::max({lossyScale.x, lossyScale.y, lossyScale.z});
}

void BoxCollider::Size(Vec3 value) {
    size = value;
    if (PhysicsCollider* c = PhysicsInternal()) c->HalfExtents(size * 0.5f * AbsScale(transform().LossyScale()));
}

// Halves the full size and scales each axis by itself: size (1,2,1) at scale (2,1,4) gives half
// extents (1,1,2).
void BoxCollider::FillShape(ColliderSettings& settings, Vec3 lossyScale) const {
    settings.shape = ShapeType::Box;
    settings.halfExtents = size * 0.5f * lossyScale;
}

void MeshCollider::FillShape(ColliderSettings& settings, Vec3 lossyScale) const {
    settings.shape = ShapeType::TriangleMesh;
    settings.vertices.reserve(vertices.size());
    for (Vec3 v : vertices) settings.vertices.push_back(v * lossyScale);
    settings.indices = indices;
}

} // namespace Engine
