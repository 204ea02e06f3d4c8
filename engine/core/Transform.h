#pragma once
// Position, rotation and scale of a scene object relative to its parent.
#include "engine/core/Math.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& gameObject() const { return owner_; }

    // World space
    Vec3 Position() const;
    void Position(Vec3 p);
    Quat Rotation() const;
    void Rotation(Quat q);
    /// Scale in world space, ignoring rotation of parents (each axis multiplied).
    Vec3 LossyScale() const;
    Vec3 EulerAngles() const { return ToEulerDegrees(Rotation()); }
    void EulerAngles(Vec3 degrees) { Rotation(EulerDegrees(degrees)); }

    // Relative to the parent
    Vec3 LocalPosition() const { return localPosition_; }
    void LocalPosition(Vec3 p);
    Quat LocalRotation() const { return localRotation_; }
    void LocalRotation(Quat q);
    Vec3 LocalScale() const { return localScale_; }
    void LocalScale(Vec3 s);
    Vec3 LocalEulerAngles() const { return ToEulerDegrees(localRotation_); }
    void LocalEulerAngles(Vec3 degrees) { LocalRotation(EulerDegrees(degrees)); }

    Vec3 Forward() const { return Rotation() * kForward; }
    Vec3 Right() const { return Rotation() * kRight; }
    Vec3 Up() const { return Rotation() * kUp; }
    /// Turns the object so that its forward axis points along `forward`.
    void Forward(Vec3 forward) { Rotation(LookRotation(forward)); }
    void LookAt(Vec3 target, Vec3 up = kUp) { Rotation(LookRotation(target - Position(), up)); }
    void SetPositionAndRotation(Vec3 p, Quat q);
    void Translate(Vec3 worldDelta) { Position(Position() + worldDelta); }
    void Rotate(Vec3 eulerDegrees) { LocalRotation(localRotation_ * EulerDegrees(eulerDegrees)); }

    Mat4 LocalToWorldMatrix() const;
    Mat4 WorldToLocalMatrix() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return glm::inverse(Rotation()) * world; }

    // Hierarchy
    Transform* Parent() const { return parent_; }
    /// Re-parents; with `worldPositionStays` the world pose is kept. A parent that is
    /// this transform or one of its descendants is refused (logged).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform& GetChild(int index) const { return *children_.at(static_cast<std::size_t>(index)); }
    const std::vector<Transform*>& Children() const { return children_; }
    /// The direct child with this name, or a path "a/b" of names; null when absent.
    Transform* Find(std::string_view path) const;
    Transform& Root();
    bool IsChildOf(const Transform& other) const;
    int SiblingIndex() const;

    /// Bumped on every change of this transform or an ancestor's (physics uses it to see
    /// teleports made by game code).
    std::uint64_t Version() const;

    void DetachAllInternal();

private:
    void Touch() { ++version_; }

    SceneObject& owner_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::uint64_t version_ = 0;
};

} // namespace Engine
