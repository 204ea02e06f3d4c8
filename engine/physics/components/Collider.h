#pragma once
// Colliders of a scene object: a sphere, a box or a triangle mesh, solid or trigger, on
// the object's layer. Attached to the Rigidbody of the object or of its nearest parent
// that has one; static geometry otherwise. Sizes follow the object's scale.
#include "engine/core/Component.h"
#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/PhysicsTypes.h"

#include <vector>

namespace Engine {

class PhysicsCollider;
class Rigidbody;

class Collider : public Component {
public:
    bool isTrigger = false;
    Vec3 center{0.0f}; ///< shape centre in the object's local space
    float friction = 0.5f;
    float restitution = 0.0f;

    bool IsTrigger() const { return isTrigger; }
    void IsTrigger(bool value);
    /// The Rigidbody this collider is part of, or null.
    Rigidbody* AttachedRigidbody() const;
    /// World-space bounds of the shape as it stands.
    Aabb Bounds() const;

    PhysicsCollider* PhysicsInternal() const;
    ColliderId IdInternal() const { return colliderId_; }
    /// Brings the physics collider in step with the object (layer, scale, pose, enabled).
    void SyncInternal();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// The shape at the object's current scale.
    virtual void FillShape(ColliderSettings& settings, Vec3 lossyScale) const = 0;
    /// A size that depends on the scale changed.
    void Rebuild();

private:
    void Create();
    ColliderId colliderId_{};
    Vec3 builtScale_{1.0f};
    Ref<Rigidbody> attached_;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f; ///< in the object's local units; the largest scale axis applies
    float Radius() const { return radius; }
    void Radius(float value);

protected:
    void FillShape(ColliderSettings& settings, Vec3 lossyScale) const override;
};

class BoxCollider : public Collider {
public:
    Vec3 size{1.0f}; ///< full size in the object's local units
    Vec3 Size() const { return size; }
    void Size(Vec3 value);

protected:
    void FillShape(ColliderSettings& settings, Vec3 lossyScale) const override;
};

class MeshCollider : public Collider {
public:
    std::vector<Vec3> vertices;         ///< local units
    std::vector<std::uint32_t> indices; ///< three per triangle

protected:
    void FillShape(ColliderSettings& settings, Vec3 lossyScale) const override;
};

} // namespace Engine
