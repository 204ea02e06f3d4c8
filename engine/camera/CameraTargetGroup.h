#pragma once
// A set of weighted transforms seen by the camera as one subject: its centre is the
// weighted average of the members' positions and its bounding radius reaches the farthest
// member's sphere. A virtual camera aimed at the group's object aims at the centre. The
// group's own transform follows the centre every LateUpdate; its rotation is left to the
// owner in Manual mode, or set to the members' weighted average rotation otherwise.
//
// Members whose object has been destroyed, and members of weight <= 0, are ignored.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <vector>

namespace Engine {

class CameraTargetGroup : public Component {
public:
    enum class RotationMode { Manual, GroupAverage };

    struct Member {
        Transform* target = nullptr;
        float weight = 1.0f;
        float radius = 1.0f;
        Ref<SceneObject> owner; ///< the target's object; absent once it is destroyed

        bool IsPresent() const { return target && owner.IsPresent(); }
    };

    RotationMode Rotation() const { return rotationMode_; }
    void Rotation(RotationMode mode) { rotationMode_ = mode; }

    const std::vector<Member>& Targets() const { return members_; }
    /// Replaces the member list.
    void Targets(std::vector<Member> members) { members_ = std::move(members); }
    void AddMember(Transform& target, float weight, float radius);
    void RemoveMember(const Transform& target);

    /// Weighted centre of the counted members; the group's own position when none counts.
    Vec3 Centre() const;
    /// Radius of the sphere about Centre() holding every counted member's sphere; 0 when
    /// none counts.
    float BoundingRadius() const;
    /// Moves the group's transform to the centre (and turns it in GroupAverage mode).
    void Refresh();

    void LateUpdate() override { Refresh(); }

private:
    RotationMode rotationMode_ = RotationMode::GroupAverage;
    std::vector<Member> members_;
};

} // namespace Engine
