/*
 * Builds the Bullet shape of a collider and keeps it in step with the simulation as its settings
 * change. An enabled solid collider on a body takes part through that body's compound shape, while
 * a trigger or a collider without a body gets a collision object of its own. Setters store the new
 * value first and then pass the change on to the body or to that object. RefreshObjectInternal is
 * the central step for the second route: it takes the object out of the scene, decides whether one
 * is needed, sets it up from the stored fields and inserts it again.
 */
#include "engine/physics/PhysicsCollider.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/BulletScene.h"
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <algorithm>
#include <cassert>
#include <cmath>

namespace Engine {

using namespace PhysicsDetail;

namespace {

// Below this a sphere or box would give Bullet degenerate margins.
constexpr float kMinimumSize = 1e-4f;

} // namespace

// Sizes are stored as given; the constructor raises them to kMinimumSize.
ColliderSettings ColliderSettings::Sphere(float radius, Vec3 center) {
    ColliderSettings s;
    s.shape = ShapeType::Sphere;
    s.radius = radius;
    s.center = center;
    return s;
}

ColliderSettings ColliderSettings::Box(Vec3 halfExtents, Vec3 center) {
    ColliderSettings s;
    s.shape = ShapeType::Box;
    s.halfExtents = halfExtents;
    s.center = center;
    return s;
}

// Takes both arrays by value and moves them, so a caller passing temporaries pays for no copy.
// Three consecutive indices make one triangle; they are checked in BuildShapeInternal, not here.
ColliderSettings ColliderSettings::Mesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices) {
    ColliderSettings s;
    s.shape = ShapeType::TriangleMesh;
    s.vertices = std::move(vertices);
    s.indices = std::move(indices);
    return s;
}

// Builds only the shape. The collision object comes from RefreshObjectInternal, so a new collider
// is not in the scene yet when this returns. Sizes are clamped before BuildShapeInternal reads
// them: a radius of 0 becomes 1e-4.
PhysicsCollider::PhysicsCollider(PhysicsWorld& world, ColliderId id, PhysicsBody* body,
                                 const ColliderSettings& settings)
    : m_world(&world),
      m_id(id),
      m_body(body),
      m_shapeType(settings.shape),
      m_radius(std::max(settings.radius, kMinimumSize)),
      m_halfExtents(glm::max(settings.halfExtents, Vec3{kMinimumSize})),
      m_center(settings.center),
      m_framePosition(settings.position),
      m_frameRotation(glm::normalize(settings.rotation)),
      m_layer(std::clamp(settings.layer, 0, kLayerCount - 1)),
      m_isTrigger(settings.isTrigger),
      m_enabled(settings.enabled),
      m_friction(settings.friction),
      m_restitution(settings.restitution),
      m_user(settings.user),
      m_userIndex(settings.userIndex) {
    // Debug builds stop here on a bad layer; with asserts compiled out the clamp above applies
    // instead, so layer 40 ends up as kLayerCount - 1.
    assert(settings.layer >= 0 && settings.layer < kLayerCount && "collider layer out of 0..31");
    BuildShapeInternal(settings);
}

// The scene holds a plain pointer to the object, so it has to be taken out before the members that
// own object and shape are destroyed.
PhysicsCollider::~PhysicsCollider() { RemoveObjectInternal(); }

void PhysicsCollider::BuildShapeInternal(const ColliderSettings& settings) {
    switch (m_shapeType) {
    case ShapeType::Sphere:
        m_shape = std::make_unique<btSphereShape>(m_radius);
        break;
    case ShapeType::Box:
        m_shape = std::make_unique<btBoxShape>(ToBt(m_halfExtents));
        break;
    case ShapeType::TriangleMesh: {
        // Vertices are flattened to three packed floats each, which is the stride handed to Bullet
        // below.
        const std::size_t vertexCount = settings.vertices.size();
        m_meshVertices.reserve(vertexCount * 3);
        for (const Vec3& v : settings.vertices) {
            m_meshVertices.insert(m_meshVertices.end(), {v.x, v.y, v.z});
        }
        // A bad index would make Bullet read outside the vertex array: such triangles are
        // dropped with an error rather than trusted.
        int dropped = 0;
        // Testing t + 2 leaves out an incomplete tail: with 7 indices the loop handles t = 0 and t
        // = 3 and ignores the seventh, which is then reported through the % 3 check.
        for (std::size_t t = 0; t + 2 < settings.indices.size(); t += 3) {
            const std::uint32_t i0 = settings.indices[t], i1 = settings.indices[t + 1],
                                i2 = settings.indices[t + 2];
            if (i0 >= vertexCount || i1 >= vertexCount || i2 >= vertexCount) {
                ++dropped;
                continue;
            }
            m_meshIndices.insert(m_meshIndices.end(),
                                 {static_cast<int>(i0), static_cast<int>(i1), static_cast<int>(i2)});
        }
        if (dropped > 0 || settings.indices.size() % 3 != 0) {
            Log::Error(fmt::format("Triangle mesh collider: {} of {} triangles have a vertex index "
                                   "outside the {} vertices (or the index count {} is not a "
                                   "multiple of 3); those triangles were dropped",
                                   dropped, settings.indices.size() / 3, vertexCount,
                                   settings.indices.size()),
                       LogCategory::Physics);
        }
        // No usable triangle, whether the input was empty or all of it was dropped. An empty shape
        // keeps m_shape non-null, which the code after the switch and WorldBounds rely on.
        if (m_meshIndices.empty()) {
            m_shape = std::make_unique<btEmptyShape>();
            break;
        }
        // Bullet keeps pointers into m_meshIndices and m_meshVertices instead of copying them, so
        // neither vector may be resized or freed while the shape lives.
        m_meshInterface = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(m_meshIndices.size() / 3), m_meshIndices.data(),
            static_cast<int>(3 * sizeof(int)), static_cast<int>(vertexCount), m_meshVertices.data(),
            static_cast<int>(3 * sizeof(float)));
        m_shape = std::make_unique<btBvhTriangleMeshShape>(m_meshInterface.get(), true, true);
        break;
    }
    }
    m_shape->setUserPointer(this);
}

// Counts the triangles that were kept: a mesh given 4 triangles, one with a bad index, returns 3.
int PhysicsCollider::TriangleCount() const {
    return m_shapeType == ShapeType::TriangleMesh ? static_cast<int>(m_meshIndices.size() / 3) : 0;
}

// The centre offset is applied inside the frame, so it turns with the frame's rotation. With the
// frame at (1,0,0) turned 90 degrees about Y and a centre of (1,0,0), the offset becomes (0,0,-1)
// and the result lies at (1,0,-1).
btTransform PhysicsCollider::LocalTransformInternal() const {
    const btTransform frame = MakeTransform(m_framePosition, m_frameRotation);
    return frame * btTransform(btQuaternion::getIdentity(), ToBt(m_center));
}

// With a body the frame is relative to that body; without one it is already in world space.
btTransform PhysicsCollider::WorldTransformInternal() const {
    if (m_body) return m_body->RigidBodyInternal()->getWorldTransform() * LocalTransformInternal();
    return LocalTransformInternal();
}

// This is the origin of the shape including the centre offset. For a mesh it is where the vertex
// origin lands, not the middle of the triangles.
Vec3 PhysicsCollider::WorldCenter() const { return ToVec3(WorldTransformInternal().getOrigin()); }

Quat PhysicsCollider::WorldRotation() const { return ToQuat(WorldTransformInternal().getRotation()); }

Aabb PhysicsCollider::WorldBounds() const {
    const btTransform world = WorldTransformInternal();
    if (m_shapeType == ShapeType::Sphere) {
        const Vec3 c = ToVec3(world.getOrigin());
        return Aabb{c - Vec3{m_radius}, c + Vec3{m_radius}};
    }
    if (m_shapeType == ShapeType::Box) {
        // Extent along each world axis of a rotated box: |R| * half extents.
        const btMatrix3x3 abs = world.getBasis().absolute();
        // For half extents (1,1,1) turned 45 degrees about Y, x and z each give 0.707 + 0.707 =
        // 1.414 while y stays 1.
        const Vec3 e = ToVec3(abs * ToBt(m_halfExtents));
        const Vec3 c = ToVec3(world.getOrigin());
        return Aabb{c - e, c + e};
    }
    btVector3 lo, hi;
    m_shape->getAabb(world, lo, hi);
    return Aabb{ToVec3(lo), ToVec3(hi)};
}

// ---------------------------------------------------------------------------------------
// Changes

void PhysicsCollider::Layer(int layer) {
    assert(layer >= 0 && layer < kLayerCount && "collider layer out of 0..31");
    layer = std::clamp(layer, 0, kLayerCount - 1);
    if (layer == m_layer) return;
    m_layer = layer;
    // Re-inserting the owning object makes the broadphase filter its pairs again.
    if (IsBodyPartInternal()) {
        m_body->RebuildShapeInternal();
    } else {
        // For a disabled collider this inserts nothing; the stored layer is picked up when it is
        // enabled again.
        RefreshObjectInternal();
    }
}

void PhysicsCollider::IsTrigger(bool isTrigger) {
    if (isTrigger == m_isTrigger) return;
    // Done before the flag flips, while the collider still counts as its old kind.
    m_world->DropPairsInternal(*this);
    const bool wasBodyPart = IsBodyPartInternal();
    m_isTrigger = isTrigger;
    // Membership is tested before and after the change because either direction alters the
    // compound: a solid part turned trigger has to leave it, and a trigger turned solid has to
    // join it.
    if (wasBodyPart || IsBodyPartInternal()) m_body->RebuildShapeInternal();
    RefreshObjectInternal();
    if (m_body) m_body->CollectCollidersInternal();
}

void PhysicsCollider::Enabled(bool enabled) {
    if (enabled == m_enabled) return;
    if (!enabled) m_world->DropPairsInternal(*this);
    const bool wasBodyPart = IsBodyPartInternal();
    m_enabled = enabled;
    if (wasBodyPart || IsBodyPartInternal()) m_body->RebuildShapeInternal();
    RefreshObjectInternal();
    // Only a trigger needs its list refreshed here, since the body's trigger list holds enabled
    // triggers only; solid parts were handled by the rebuild above.
    if (m_body && m_isTrigger) m_body->CollectCollidersInternal();
}

void PhysicsCollider::Radius(float radius) {
    assert(m_shapeType == ShapeType::Sphere && "Radius is for sphere colliders");
    if (m_shapeType != ShapeType::Sphere) return;
    // Clamping comes before the comparison, so setting 0 repeatedly does work only the first time.
    radius = std::max(radius, kMinimumSize);
    if (radius == m_radius) return;
    m_radius = radius;
    // Resizing in place keeps the pair caches and contacts: a growing character must not
    // begin its contacts again every frame of its size tween.
    static_cast<btSphereShape*>(m_shape.get())->setUnscaledRadius(radius);
    ShapeChangedInternal();
}

void PhysicsCollider::HalfExtents(Vec3 halfExtents) {
    assert(m_shapeType == ShapeType::Box && "HalfExtents is for box colliders");
    if (m_shapeType != ShapeType::Box) return;
    halfExtents = glm::max(halfExtents, Vec3{kMinimumSize});
    if (halfExtents == m_halfExtents) return;
    m_halfExtents = halfExtents;
    // btBoxShape cannot be resized; the new shape replaces the old one only after the
    // owning object has left the world, so no cached algorithm sees a dead shape.
    std::unique_ptr<btCollisionShape> old = std::move(m_shape);
    m_shape = std::make_unique<btBoxShape>(ToBt(halfExtents));
    m_shape->setUserPointer(this);
    if (IsBodyPartInternal()) {
        m_body->RebuildShapeInternal();
    } else if (m_object) {
        // The object leaves the scene before its shape pointer changes, and RefreshObjectInternal
        // puts it back. If there is no object, the new shape is used when one is created.
        RemoveObjectInternal();
        m_object->setCollisionShape(m_shape.get());
        RefreshObjectInternal();
    }
}

void PhysicsCollider::Center(Vec3 center) {
    if (center == m_center) return;
    m_center = center;
    ShapeChangedInternal();
}

void PhysicsCollider::Frame(Vec3 position, Quat rotation) {
    m_framePosition = position;
    m_frameRotation = glm::normalize(rotation);
    ShapeChangedInternal();
}

void PhysicsCollider::Friction(float friction) {
    m_friction = friction;
    // Without an object the value is just stored; RefreshObjectInternal copies it to the object it
    // sets up later.
    if (m_object) m_object->setFriction(friction);
    if (IsBodyPartInternal()) m_body->RefreshChildInternal(*this);
}

void PhysicsCollider::Restitution(float restitution) {
    m_restitution = restitution;
    if (m_object) m_object->setRestitution(restitution);
    if (IsBodyPartInternal()) m_body->RefreshChildInternal(*this);
}

// Handles changes that keep the same shape object, such as a new radius, centre or frame, without
// leaving the scene. A disabled collider has no object, and its stored values take effect on the
// next refresh.
void PhysicsCollider::ShapeChangedInternal() {
    if (IsBodyPartInternal()) {
        m_body->RefreshChildInternal(*this);
        return;
    }
    if (m_object) {
        const btTransform world = WorldTransformInternal();
        m_object->setWorldTransform(world);
        m_object->setInterpolationWorldTransform(world);
        // Static objects are kept asleep, so their broadphase bounds have to be updated explicitly
        // after a move or resize.
        if (m_objectInWorld) m_world->SceneInternal().UpdateAabb(*m_object);
    }
}

// Requires an existing m_object, as there is no null check. Unlike ShapeChangedInternal it moves
// the object without updating its broadphase bounds.
void PhysicsCollider::FollowBodyInternal() {
    const btTransform world = WorldTransformInternal();
    m_object->setWorldTransform(world);
    m_object->setInterpolationWorldTransform(world);
}

// ---------------------------------------------------------------------------------------
// Own Bullet object (triggers and standalone geometry)

void PhysicsCollider::UpdateEntryInternal() {
    m_entry.body = m_body;
    m_entry.single = this;
    m_entry.layers = LayerBit(m_layer);
    m_entry.collidesWith = m_world->Layers().CollisionMask(m_layer);
    m_entry.trigger = m_isTrigger;
    m_entry.moving = m_body && m_body->Motion() != MotionType::Static;
}

// Can be called repeatedly: m_objectInWorld guards against a second removal. The object itself is
// kept so it can be inserted again.
void PhysicsCollider::RemoveObjectInternal() {
    if (m_object && m_objectInWorld) {
        m_world->SceneInternal().Remove(*m_object);
        m_objectInWorld = false;
    }
}

void PhysicsCollider::RefreshObjectInternal() {
    const bool needsOwnObject = m_enabled && (!m_body || m_isTrigger);
    // Removal comes first so that flags, layers and activation state change outside the scene and
    // are in place when the object is added again.
    RemoveObjectInternal();
    if (!needsOwnObject) {
        m_object.reset();
        return;
    }
    if (!m_object) {
        m_object = std::make_unique<btCollisionObject>();
        m_object->setCollisionShape(m_shape.get());
        // Points into this collider, so the collider must stay at the same address for as long as
        // the object exists.
        m_object->setUserPointer(&m_entry);
        m_object->setUserIndex(static_cast<int>(m_id.index));
    }
    UpdateEntryInternal();
    int flags = m_entry.moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (m_isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    m_object->setCollisionFlags(flags);
    // Moving triggers never sleep, like the bodies they ride on; static objects sleep so
    // that Bullet neither refreshes their bounds nor pairs them with each other.
    m_object->forceActivationState(m_entry.moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    m_object->setFriction(m_friction);
    m_object->setRestitution(m_restitution);
    const btTransform world = WorldTransformInternal();
    m_object->setWorldTransform(world);
    m_object->setInterpolationWorldTransform(world);
    // While the body is out of the world its trigger is set up but not inserted; another refresh
    // once the body is back adds it.
    const bool bodyInWorld = !m_body || m_body->m_inWorld;
    if (bodyInWorld) {
        m_world->SceneInternal().Add(*m_object);
        m_objectInWorld = true;
    }
}

} // namespace Engine
