#pragma once
// A collider: a sphere, box or triangle mesh on a layer, solid or trigger, attached to a
// body or standing alone as static geometry.
#include "engine/physics/PhysicsObjectEntry.h"
#include "engine/physics/PhysicsTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

class btCollisionShape;
class btCollisionObject;
class btTriangleIndexVertexArray;
class btTransform;

namespace Engine {

class PhysicsWorld;
class PhysicsBody;

/// Everything a collider starts with.
///
/// The collider's frame is `position`/`rotation`: relative to the body when `body` is set,
/// in world space otherwise. The shape sits at `center` in that frame (a sphere's centre, a
/// box's centre; a mesh's vertices are moved by it). Sizes are final: scale is the caller's.
struct ColliderSettings {
    ShapeType shape = ShapeType::Sphere;
    float radius = 0.5f;                ///< sphere
    Vec3 halfExtents{0.5f};             ///< box
    std::vector<Vec3> vertices;         ///< triangle mesh, in the collider's frame
    std::vector<std::uint32_t> indices; ///< triangle mesh, three per triangle
    Vec3 center{0.0f};
    Vec3 position{0.0f};
    Quat rotation = kIdentity;
    BodyId body{}; ///< attach to this body; none: static, standalone
    int layer = 0; ///< 0..31
    bool isTrigger = false;
    bool enabled = true;
    float friction = 0.5f;    ///< combined by product (Bullet's rule)
    float restitution = 0.0f; ///< combined by product
    void* user = nullptr;     ///< opaque, for the owner (the Collider component)
    std::uint64_t userIndex = 0;

    static ColliderSettings Sphere(float radius, Vec3 center = Vec3{0.0f});
    static ColliderSettings Box(Vec3 halfExtents, Vec3 center = Vec3{0.0f});
    static ColliderSettings Mesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices);
};

/// A collider. Owned by its PhysicsWorld; hold its ColliderId and resolve it with
/// PhysicsWorld::Collider, which returns null once the collider is destroyed.
///
/// Solid colliders of a body form its shape (several make a compound; colliders of one body
/// never touch each other). Triangle meshes belong on static geometry or kinematic bodies.
/// A trigger takes part in no contact response: it reports enter/stay/exit with the
/// colliders it overlaps, including other triggers. A disabled collider takes no part in
/// anything and ends the contacts and overlaps it had (their End/Exit events are sent).
class PhysicsCollider {
public:
    ~PhysicsCollider();
    PhysicsCollider(const PhysicsCollider&) = delete;
    PhysicsCollider& operator=(const PhysicsCollider&) = delete;

    ColliderId Id() const { return id_; }
    PhysicsWorld& World() const { return *world_; }
    /// The body this collider is attached to, or null for standalone static geometry.
    PhysicsBody* AttachedBody() const { return body_; }
    ShapeType Shape() const { return shapeType_; }

    void* User() const { return user_; }
    void User(void* user) { user_ = user; }
    std::uint64_t UserIndex() const { return userIndex_; }
    void UserIndex(std::uint64_t index) { userIndex_ = index; }

    int Layer() const { return layer_; }
    /// Moves the collider to `layer` (0..31). Contacts that the new layer no longer allows
    /// end after the grace like any separation.
    void Layer(int layer);
    bool IsTrigger() const { return isTrigger_; }
    /// Turns the collider into a trigger or back; its current contacts or overlaps end.
    void IsTrigger(bool isTrigger);
    bool Enabled() const { return enabled_; }
    void Enabled(bool enabled);

    /// Sphere radius (spheres only).
    float Radius() const { return radius_; }
    void Radius(float radius);
    /// Box half extents (boxes only).
    Vec3 HalfExtents() const { return halfExtents_; }
    void HalfExtents(Vec3 halfExtents);
    /// Shape centre in the collider's frame.
    Vec3 Center() const { return center_; }
    void Center(Vec3 center);
    /// The collider's frame: relative to the body if attached, else world space.
    Vec3 FramePosition() const { return framePosition_; }
    Quat FrameRotation() const { return frameRotation_; }
    void Frame(Vec3 position, Quat rotation);

    float Friction() const { return friction_; }
    void Friction(float friction);
    float Restitution() const { return restitution_; }
    void Restitution(float restitution);

    /// World position of the shape's centre.
    Vec3 WorldCenter() const;
    /// World rotation of the shape.
    Quat WorldRotation() const;
    /// World-space bounds of the shape as it stands now (tight for spheres and boxes).
    Aabb WorldBounds() const;
    /// Number of triangles of a mesh collider, 0 for other shapes.
    int TriangleCount() const;

    // Engine-internal (the physics files only).
    btCollisionShape* ShapeInternal() const { return shape_.get(); }
    btCollisionObject* ObjectInternal() const { return object_.get(); }
    /// Transform of the shape relative to the body (attached) or world (standalone).
    btTransform LocalTransformInternal() const;
    btTransform WorldTransformInternal() const;

private:
    friend class PhysicsWorld;
    friend class PhysicsBody;

    PhysicsCollider(PhysicsWorld& world, ColliderId id, PhysicsBody* body, const ColliderSettings& settings);

    void BuildShapeInternal(const ColliderSettings& settings);
    /// True while the collider is part of its body's shape (enabled, solid, attached).
    bool IsBodyPartInternal() const { return body_ && enabled_ && !isTrigger_; }
    /// Creates, updates or drops the collider's own Bullet object after a change.
    void RefreshObjectInternal();
    void RemoveObjectInternal();
    void UpdateEntryInternal();
    /// Gives the box shape the collider's half extents in place, exactly as a new one.
    void ResizeBoxInternal();
    /// A change that only moves or resizes the shape.
    void ShapeChangedInternal();
    /// Called by the body after it moved: places the collider's own object.
    void FollowBodyInternal();

    PhysicsWorld* world_;
    ColliderId id_;
    PhysicsBody* body_;
    ShapeType shapeType_;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface_;
    std::vector<float> meshVertices_;
    std::vector<int> meshIndices_;
    std::unique_ptr<btCollisionObject> object_; ///< own object: trigger or standalone
    PhysicsDetail::ObjectEntry entry_;
    bool objectInWorld_ = false;

    float radius_;
    Vec3 halfExtents_;
    Vec3 center_;
    Vec3 framePosition_;
    Quat frameRotation_;
    int layer_;
    bool isTrigger_;
    bool enabled_;
    float friction_;
    float restitution_;
    void* user_;
    std::uint64_t userIndex_;
};

} // namespace Engine
