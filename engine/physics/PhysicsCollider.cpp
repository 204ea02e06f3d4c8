/*
 * Builds the Bullet shape of a collider and decides how it takes part in the world: inside its
 * body's shape, or through a collision object of its own for triggers and standalone geometry.
 * Setters update the stored value, then either have the body refresh or rebuild itself or update
 * the own object. RefreshObjectInternal is the central step for that object, creating,
 * configuring, inserting or deleting it from the current state. The shape and entry_ are handed to
 * Bullet as raw pointers, so an object has to leave the world before what it points to goes away.
 */
#include "engine/physics/PhysicsCollider.h"

#include "engine/core/Log.h"
#include "engine/physics/BulletScene.h"
#include "engine/physics/PhysicsBody.h"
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

// Takes both arrays by value and moves them, so a caller that passes temporaries pays for no copy.
// Indices are checked later, in BuildShapeInternal.
ColliderSettings ColliderSettings::Mesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices) {
    ColliderSettings s;
    s.shape = ShapeType::TriangleMesh;
    s.vertices = std::move(vertices);
    s.indices = std::move(indices);
    return s;
}

// Sizes are raised to the minimum and the layer is clamped, so bad settings still give a usable
// shape where asserts are compiled out. Only the shape is made here; the collision object comes
// with RefreshObjectInternal.
PhysicsCollider::PhysicsCollider(PhysicsWorld& world, ColliderId id, PhysicsBody* body,
                                 const ColliderSettings& settings)
    : world_(&world), id_(id), body_(body), shapeType_(settings.shape),
      radius_(std::max(settings.radius, kMinimumSize)),
      halfExtents_(glm::max(settings.halfExtents, Vec3{kMinimumSize})), center_(settings.center),
      framePosition_(settings.position), frameRotation_(glm::normalize(settings.rotation)),
      layer_(std::clamp(settings.layer, 0, kLayerCount - 1)), isTrigger_(settings.isTrigger),
      enabled_(settings.enabled), friction_(settings.friction), restitution_(settings.restitution),
      user_(settings.user), userIndex_(settings.userIndex) {
    assert(settings.layer >= 0 && settings.layer < kLayerCount && "collider layer out of 0..31");
    BuildShapeInternal(settings);
}

// Takes out only the collider's own object. A body keeps raw pointers to its colliders, so an
// attached one must be detached from it as well.
PhysicsCollider::~PhysicsCollider() { RemoveObjectInternal(); }

void PhysicsCollider::BuildShapeInternal(const ColliderSettings& settings) {
    switch (shapeType_) {
    case ShapeType::Sphere:
        shape_ = std::make_unique<btSphereShape>(radius_);
        break;
    case ShapeType::Box:
        shape_ = std::make_unique<btBoxShape>(ToBt(halfExtents_));
        break;
    case ShapeType::TriangleMesh: {
        const std::size_t vertexCount = settings.vertices.size();
        meshVertices_.reserve(vertexCount * 3);
        for (const Vec3& v : settings.vertices) {
            meshVertices_.insert(meshVertices_.end(), {v.x, v.y, v.z});
        }
        // A bad index would make Bullet read outside the vertex array: such triangles are
        // dropped with an error rather than trusted.
        int dropped = 0;
        // Stops at the last full triple: 7 indices give triangles at t = 0 and t = 3, and the
        // seventh index is left over and reported below.
        for (std::size_t t = 0; t + 2 < settings.indices.size(); t += 3) {
            const std::uint32_t i0 = settings.indices[t], i1 = settings.indices[t + 1], i2 = settings.indices[t + 2];
            if (i0 >= vertexCount || i1 >= vertexCount || i2 >= vertexCount) {
                ++dropped;
                continue;
            }
            meshIndices_.insert(meshIndices_.end(), {static_cast<int>(i0), static_cast<int>(i1), static_cast<int>(i2)});
        }
        if (dropped > 0 || settings.indices.size() % 3 != 0) {
            Log::Error(fmt::format("Triangle mesh collider: {} of {} triangles have a vertex index "
                                   "outside the {} vertices (or the index count {} is not a "
                                   "multiple of 3); those triangles were dropped",
                                   dropped, settings.indices.size() / 3, vertexCount, settings.indices.size()),
                       LogCategory::Physics);
        }
        // With no triangle left there is nothing to build a tree over. The empty shape keeps
        // shape_ non-null, which the line after the switch and later users rely on.
        if (meshIndices_.empty()) {
            shape_ = std::make_unique<btEmptyShape>();
            break;
        }
        // The interface stores pointers into the two vectors and does not copy them, so neither
        // may grow or be freed while the shape exists.
        meshInterface_ = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(meshIndices_.size() / 3), meshIndices_.data(), static_cast<int>(3 * sizeof(int)),
            static_cast<int>(vertexCount), meshVertices_.data(), static_cast<int>(3 * sizeof(float)));
        // The two flags ask for quantized bounds in the tree and for the tree to be built now.
        shape_ = std::make_unique<btBvhTriangleMeshShape>(meshInterface_.get(), true, true);
        break;
    }
    }
    shape_->setUserPointer(this);
}

// Counts the triangles that were kept, not those dropped for a bad index.
int PhysicsCollider::TriangleCount() const {
    return shapeType_ == ShapeType::TriangleMesh ? static_cast<int>(meshIndices_.size() / 3) : 0;
}

// The centre is applied inside the frame, so the frame's rotation turns it. A frame at (1, 0, 0)
// turned 90 degrees about z, with centre (1, 0, 0), puts the shape at (1, 1, 0).
btTransform PhysicsCollider::LocalTransformInternal() const {
    const btTransform frame = MakeTransform(framePosition_, frameRotation_);
    return frame * btTransform(btQuaternion::getIdentity(), ToBt(center_));
}

btTransform PhysicsCollider::WorldTransformInternal() const {
    if (body_) return body_->RigidBodyInternal()->getWorldTransform() * LocalTransformInternal();
    // Without a body the frame is already in world space.
    return LocalTransformInternal();
}

Vec3 PhysicsCollider::WorldCenter() const { return ToVec3(WorldTransformInternal().getOrigin()); }

Quat PhysicsCollider::WorldRotation() const { return ToQuat(WorldTransformInternal().getRotation()); }

Aabb PhysicsCollider::WorldBounds() const {
    const btTransform world = WorldTransformInternal();
    if (shapeType_ == ShapeType::Sphere) {
        const Vec3 c = ToVec3(world.getOrigin());
        // A sphere looks the same from any direction, so rotation is left out.
        return Aabb{c - Vec3{radius_}, c + Vec3{radius_}};
    }
    if (shapeType_ == ShapeType::Box) {
        // Extent along each world axis of a rotated box: |R| * half extents.
        const btMatrix3x3 abs = world.getBasis().absolute();
        // Half extents (2, 1, 1) turned 45 degrees about y reach 0.707 * 2 + 0.707 * 1 = 2.12
        // along x and z, and stay 1 along y.
        const Vec3 e = ToVec3(abs * ToBt(halfExtents_));
        const Vec3 c = ToVec3(world.getOrigin());
        return Aabb{c - e, c + e};
    }
    btVector3 lo, hi;
    // For a mesh Bullet boxes the turned local bounds and adds the margin, so the result can be
    // larger than the triangles need.
    shape_->getAabb(world, lo, hi);
    return Aabb{ToVec3(lo), ToVec3(hi)};
}

// ---------------------------------------------------------------------------------------
// Changes

void PhysicsCollider::Layer(int layer) {
    assert(layer >= 0 && layer < kLayerCount && "collider layer out of 0..31");
    layer = std::clamp(layer, 0, kLayerCount - 1);
    if (layer == layer_) return;
    layer_ = layer;
    // Re-inserting the owning object makes the broadphase filter its pairs again.
    if (IsBodyPartInternal()) {
        body_->RebuildShapeInternal();
    } else {
        RefreshObjectInternal();
    }
}

void PhysicsCollider::IsTrigger(bool isTrigger) {
    if (isTrigger == isTrigger_) return;
    // Must come before the flag changes, so that the open pairs end while the collider is still of
    // the kind they were made with.
    world_->DropPairsInternal(*this);
    // Asked before and after the change, because both leaving the body's shape and joining it
    // require a rebuild.
    const bool wasBodyPart = IsBodyPartInternal();
    isTrigger_ = isTrigger;
    if (wasBodyPart || IsBodyPartInternal()) body_->RebuildShapeInternal();
    RefreshObjectInternal();
    if (body_) body_->CollectCollidersInternal();
}

void PhysicsCollider::Enabled(bool enabled) {
    if (enabled == enabled_) return;
    // Needed only when switching off, as a disabled collider has no open pairs to end when it
    // comes back.
    if (!enabled) world_->DropPairsInternal(*this);
    const bool wasBodyPart = IsBodyPartInternal();
    enabled_ = enabled;
    if (wasBodyPart || IsBodyPartInternal()) body_->RebuildShapeInternal();
    RefreshObjectInternal();
    // Switching a trigger causes no shape rebuild, so the body's trigger list has to be collected
    // again here, or a newly enabled trigger would not follow the body.
    if (body_ && isTrigger_) body_->CollectCollidersInternal();
}

void PhysicsCollider::Radius(float radius) {
    assert(shapeType_ == ShapeType::Sphere && "Radius is for sphere colliders");
    if (shapeType_ != ShapeType::Sphere) return;
    // Clamped before the comparison, so repeated values below the minimum count as no change.
    radius = std::max(radius, kMinimumSize);
    if (radius == radius_) return;
    radius_ = radius;
    // Resizing in place keeps the pair caches and contacts: a growing character must not
    // begin its contacts again every frame of its size tween.
    static_cast<btSphereShape*>(shape_.get())->setUnscaledRadius(radius);
    ShapeChangedInternal();
}

void PhysicsCollider::HalfExtents(Vec3 halfExtents) {
    assert(shapeType_ == ShapeType::Box && "HalfExtents is for box colliders");
    if (shapeType_ != ShapeType::Box) return;
    halfExtents = glm::max(halfExtents, Vec3{kMinimumSize});
    if (halfExtents == halfExtents_) return;
    halfExtents_ = halfExtents;
    // A body part has no object of its own, so its new size has to reach Bullet through the body's
    // shape.
    if (IsBodyPartInternal()) {
        // btBoxShape cannot be resized; the new shape replaces the old one only after the
        // body's compound has let go of it.
        std::unique_ptr<btCollisionShape> old = std::move(shape_);
        shape_ = std::make_unique<btBoxShape>(ToBt(halfExtents));
        shape_->setUserPointer(this);
        body_->RebuildShapeInternal();
    } else if (object_) {
        // The object leaves the world and comes back, which drops its pairs and contact
        // points (a trigger's overlaps are decided afresh, as for a new box); the shape is
        // resized in place meanwhile, to what a new one would be, so no allocation is made.
        RemoveObjectInternal();
        ResizeBoxInternal();
        RefreshObjectInternal();
    } else {
        // No collision object uses the shape at the moment, so it can be resized without touching
        // the world.
        ResizeBoxInternal();
    }
}

void PhysicsCollider::ResizeBoxInternal() {
    // The steps of btBoxShape's constructor, on the shape in place: the default margin, the
    // inner box within it, then the margin made safe for a thin box.
    auto& box = static_cast<btBoxShape&>(*shape_);
    // The base class version is called on purpose: btBoxShape's own setMargin would also adjust
    // the inner size, which the code below sets from scratch.
    box.btConvexInternalShape::setMargin(CONVEX_DISTANCE_MARGIN);
    const btScalar margin = box.getMargin();
    // Bullet stores a box without its margin. For a half extent of 0.1 the default margin of 0.04
    // leaves 0.06; setSafeMargin then lowers the margin to 0.01 and the inner size grows to 0.09,
    // so the sum stays 0.1.
    box.setImplicitShapeDimensions(ToBt(halfExtents_) * box.getLocalScaling() - btVector3(margin, margin, margin));
    box.setSafeMargin(ToBt(halfExtents_));
}

void PhysicsCollider::Center(Vec3 center) {
    if (center == center_) return;
    center_ = center;
    ShapeChangedInternal();
}

// Sets the pose relative to the body, or in the world for a collider without one. The rotation is
// normalized because the transforms built from it assume a unit quaternion.
void PhysicsCollider::Frame(Vec3 position, Quat rotation) {
    framePosition_ = position;
    frameRotation_ = glm::normalize(rotation);
    ShapeChangedInternal();
}

void PhysicsCollider::Friction(float friction) {
    friction_ = friction;
    if (object_) object_->setFriction(friction);
    // The body takes its friction from its first solid collider, so a change on a later one leaves
    // the rigid body's value as it was.
    if (IsBodyPartInternal()) body_->RefreshChildInternal(*this);
}

void PhysicsCollider::Restitution(float restitution) {
    restitution_ = restitution;
    if (object_) object_->setRestitution(restitution);
    if (IsBodyPartInternal()) body_->RefreshChildInternal(*this);
}

// Moves or resizes without leaving the world, so existing pairs survive. With neither a body part
// nor an object there is nothing to update, and RefreshObjectInternal will read the new pose when
// it makes one.
void PhysicsCollider::ShapeChangedInternal() {
    if (IsBodyPartInternal()) {
        body_->RefreshChildInternal(*this);
        return;
    }
    if (object_) {
        const btTransform world = WorldTransformInternal();
        object_->setWorldTransform(world);
        object_->setInterpolationWorldTransform(world);
        if (objectInWorld_) world_->SceneInternal().UpdateAabb(*object_);
    }
}

// Requires object_, which SyncTriggersInternal checks first. Broadphase bounds are not touched;
// callers that need them current update them afterwards.
void PhysicsCollider::FollowBodyInternal() {
    const btTransform world = WorldTransformInternal();
    object_->setWorldTransform(world);
    object_->setInterpolationWorldTransform(world);
}

// ---------------------------------------------------------------------------------------
// Own Bullet object (triggers and standalone geometry)

void PhysicsCollider::UpdateEntryInternal() {
    entry_.body = body_;
    entry_.single = this;
    entry_.layers = LayerBit(layer_);
    entry_.collidesWith = world_->Layers().CollisionMask(layer_);
    entry_.trigger = isTrigger_;
    entry_.moving = body_ && body_->Motion() != MotionType::Static;
}

// Keeps the object itself, so RefreshObjectInternal can reinsert it without a new allocation.
void PhysicsCollider::RemoveObjectInternal() {
    if (object_ && objectInWorld_) {
        world_->SceneInternal().Remove(*object_);
        objectInWorld_ = false;
    }
}

void PhysicsCollider::RefreshObjectInternal() {
    // Solid colliders of a body are part of its shape; an object of their own would make them
    // collide twice.
    const bool needsOwnObject = enabled_ && (!body_ || isTrigger_);
    // Done even when the object stays, because Layer relies on the reinsertion below to have its
    // pairs filtered again.
    RemoveObjectInternal();
    if (!needsOwnObject) {
        object_.reset();
        return;
    }
    if (!object_) {
        object_ = std::make_unique<btCollisionObject>();
        object_->setCollisionShape(shape_.get());
        object_->setUserPointer(&entry_);
        object_->setUserIndex(static_cast<int>(id_.index));
    }
    // Comes before the flags and activation state, which are chosen from entry_.moving.
    UpdateEntryInternal();
    int flags = entry_.moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    // A trigger is still reported by Bullet as overlapping, but the solver does not push anything
    // away from it.
    if (isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object_->setCollisionFlags(flags);
    // Moving triggers never sleep, like the bodies they ride on; static objects sleep so
    // that Bullet neither refreshes their bounds nor pairs them with each other.
    object_->forceActivationState(entry_.moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    object_->setFriction(friction_);
    object_->setRestitution(restitution_);
    const btTransform world = WorldTransformInternal();
    object_->setWorldTransform(world);
    object_->setInterpolationWorldTransform(world);
    // While the body is out of the world, for instance parked, its trigger is prepared but not
    // inserted; AddToWorldInternal calls this again once the body is back.
    const bool bodyInWorld = !body_ || body_->inWorld_;
    if (bodyInWorld) {
        world_->SceneInternal().Add(*object_);
        objectInWorld_ = true;
    }
}

} // namespace Engine
