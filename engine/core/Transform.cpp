/*
 * Keeps position, rotation and scale relative to a parent and derives world values on demand by
 * recursing up the parent chain, with nothing cached here. World setters work the other way,
 * converting into the parent's space before storing. Each link is held twice, as the child's
 * parent_ and as an entry in the parent's children_, so SetParent and DetachAllInternal change
 * both sides together.
 */
#include "engine/core/Transform.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace Engine {

Vec3 Transform::Position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::Position(Vec3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Touch();
}

Quat Transform::Rotation() const { return parent_ ? parent_->Rotation() * localRotation_ : localRotation_; }

void Transform::Rotation(Quat q) {
    // Removes the parent's turn from the left: under a parent turned 90 degrees about Y, a world
    // turn of 120 about Y is stored as 30. Normalizing stops rounding error from building up.
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->Rotation()) * q) : glm::normalize(q);
    Touch();
}

// Multiplies per axis and ignores rotation, so skew from a rotated child under a non-uniformly
// scaled parent shows only in the matrix.
Vec3 Transform::LossyScale() const { return parent_ ? parent_->LossyScale() * localScale_ : localScale_; }

void Transform::LocalPosition(Vec3 p) {
    localPosition_ = p;
    Touch();
}

void Transform::LocalRotation(Quat q) {
    localRotation_ = glm::normalize(q);
    Touch();
}

void Transform::LocalScale(Vec3 s) {
    localScale_ = s;
    Touch();
}

void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
    Position(p);
    Rotation(q);
}

Mat4 Transform::LocalToWorldMatrix() const {
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    return parent_ ? parent_->LocalToWorldMatrix() * local : local;
}

Mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

Vec3 Transform::TransformPoint(Vec3 local) const {
    const Vec3 inParent = localPosition_ + localRotation_ * (localScale_ * local);
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    // Ancestors are undone first, then this node's offset, rotation and scale, the reverse of
    // TransformPoint. Unrotated, with position 1 and scale 2, 7 becomes (7 - 1) / 2 = 3.
    const Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    const Vec3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
    // An axis scaled to zero has no inverse; it yields 0 instead of infinity or NaN.
    auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
            safeDiv(unrotated.z, localScale_.z)};
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A cycle would make the walks up parent_ endless.
    if (parent && (parent == this || parent->IsChildOf(*this))) {
        Log::Error(
            fmt::format("Cannot parent '{}' under its own descendant '{}'", owner_.Name(), parent->owner_.Name()),
            LogCategory::Engine);
        return;
    }
    // Read before relinking, since these values depend on the old parent.
    const Vec3 worldPos = Position();
    const Quat worldRot = Rotation();
    const Vec3 worldScale = LossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        Position(worldPos);
        Rotation(worldRot);
        const Vec3 ps = parent_ ? parent_->LossyScale() : Vec3{1.0f};
        auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : v; };
        // World scale 2 under a parent of scale 4 is stored as 0.5.
        localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
    }
    Touch();
    // Runs after relinking because the owner recomputes its active state from the new parent.
    owner_.OnParentChangedInternal();
}

Transform* Transform::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->owner_.Name() == head) {
            if (slash == std::string_view::npos) return child;
            // Siblings may share a name, so a failed branch falls through to the next match.
            if (Transform* found = child->Find(path.substr(slash + 1))) return found;
        }
    }
    return nullptr;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &other) return true;
    }
    return false;
}

int Transform::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

std::uint64_t Transform::Version() const {
    std::uint64_t v = version_;
    // Summing the ancestors' counters lets a change in one show here without writing to its
    // descendants.
    for (const Transform* t = parent_; t; t = t->parent_) v += t->version_;
    return v;
}

void Transform::DetachAllInternal() {
    if (parent_) std::erase(parent_->children_, this);
    parent_ = nullptr;
    // Children become roots with their local values unchanged, and their owners are not notified.
    for (Transform* child : children_) child->parent_ = nullptr;
    children_.clear();
}

} // namespace Engine
