#pragma once
// Keeps a virtual camera's target in sight: when the world (colliders on `layers`) stands
// between the target and the camera position proposed by its follow part (and confiner),
// the camera swings up round the target, keeping its distance and heading, in steps until
// the line is clear (or it looks nearly straight down). Added beside a VirtualCamera,
// which applies it after the confiner and before aiming.
//
//   auto& collider = cameraObject.AddComponent<Engine::CameraCollider>();
//   collider.layers = Physics::GetMask({"Arena"});
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <cstdint>

namespace Engine {

class SceneObject;
class Transform;

class CameraCollider : public Component {
public:
    std::uint32_t layers = 0; ///< what hides the target (a layer mask); 0: nothing
    /// What must stay in sight; the camera's follow target while none is set or it is gone.
    Transform* Target() const;
    void Target(Transform* target);
    float targetLift = 0.5f;      ///< the sight line starts this far above the target (the top of a bubble)
    float stepDegrees = 5.0f;     ///< each swing up
    float highestDegrees = 82.0f; ///< the steepest the camera looks down at the target

    /// `camera` moved until nothing on `layers` lies between it and `target`.
    Vec3 Resolve(Vec3 camera, Vec3 target) const;
    /// Whether something on `layers` lies between the two points.
    bool Blocked(Vec3 from, Vec3 to) const;

private:
    Ref<SceneObject> targetObject_;
    Transform* target_ = nullptr;
};

} // namespace Engine
