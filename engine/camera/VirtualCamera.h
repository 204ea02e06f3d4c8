#pragma once
// A virtual camera: a candidate view that the CameraBrain on the real camera may copy.
// It never draws; it only proposes a pose and a lens. The brain takes the live one (the
// highest priority among enabled cameras on active objects; on a tie the one enabled
// last) and blends from the previous live camera to it.
//
// Optional parts, each owned by the virtual camera and absent until added:
//   follow  places the camera at the follow target plus an offset, in the world's axes
//           or in the target's (heading only, or full rotation);
//   aim     turns the camera so the look-at target sits at a screen point (0..1 of the
//           viewport, origin bottom-left, 0.5 = centre);
//   noise   adds a deterministic shake scaled by an amplitude and a frequency gain.
// Without follow (or without a present follow target) the camera sits at its own
// transform; without aim (or target) it keeps its own transform's rotation. An enabled
// CameraConfiner on the same object then keeps that position inside its bounds, before
// the aim turns the camera.
//
//   auto& cam = object.AddComponent<Engine::VirtualCamera>();
//   cam.FollowTarget(&player.transform());
//   cam.AddFollow().FollowOffset({0, 12, -12});
//   cam.LookAtTarget(&player.transform());
//   cam.AddAim();
#include "engine/camera/CameraNoise.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <memory>

namespace Engine {

/// What a virtual camera proposes: where the real camera stands, where it looks, its lens.
struct CameraState {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f; ///< degrees along the viewport's longer side (as Camera)

    /// Interpolation between two states at `t` in 0..1 (position and lens linear,
    /// rotation spherical). t = 1 gives `to` exactly.
    static CameraState Lerp(const CameraState& from, const CameraState& to, float t);
};

/// In which axes a follow offset is expressed.
enum class FollowBinding {
    World,          ///< world axes: the camera does not turn with the target
    TargetHeading,  ///< the target's heading (yaw) only, world up kept
    TargetRotation, ///< the target's full rotation
};

/// The follow part: target position plus an offset.
class CameraFollow {
public:
    Vec3 FollowOffset() const { return offset_; }
    void FollowOffset(Vec3 offset) { offset_ = offset; }
    FollowBinding Binding() const { return binding_; }
    void Binding(FollowBinding binding) { binding_ = binding; }

    /// The camera position for a target pose.
    Vec3 PositionFor(Vec3 targetPosition, Quat targetRotation) const;

private:
    Vec3 offset_{0.0f, 0.0f, -10.0f};
    FollowBinding binding_ = FollowBinding::World;
};

/// The aim part: turns the camera so the look-at target appears at a screen point.
class CameraAim {
public:
    float ScreenX() const { return screenX_; }
    void ScreenX(float x) { screenX_ = x; }
    float ScreenY() const { return screenY_; }
    void ScreenY(float y) { screenY_ = y; }
    /// Added to ScreenY in a viewport taller than wide: an upright phone shows more
    /// ground below a target placed higher, where a landscape window would show sky.
    float UprightShiftY() const { return uprightShiftY_; }
    void UprightShiftY(float dy) { uprightShiftY_ = dy; }

    /// The rotation of a camera at `from` with a lens of `fovDegrees` (along the longer
    /// side, as Camera frames it) and viewport `aspect` (width / height) that shows
    /// `target` at the screen point, world up kept.
    /// A target at the camera's own position leaves `current` unchanged.
    Quat RotationFor(Vec3 from, Vec3 target, float fovDegrees, float aspect, Quat current) const;

private:
    float screenX_ = 0.5f;
    float screenY_ = 0.5f;
    float uprightShiftY_ = 0.0f;
};

class VirtualCamera : public Component {
public:
    VirtualCamera();
    ~VirtualCamera() override;

    /// Higher wins the brain's choice among enabled cameras.
    int Priority() const { return priority_; }
    void Priority(int value) { priority_ = value; }
    /// True while a brain of the current world shows this camera (or blends towards it).
    bool IsLive() const;

    /// Lens field of view in degrees (clamped to 1..179), spanning the viewport's longer
    /// side as the real Camera does.
    float FieldOfView() const { return fieldOfView_; }
    void FieldOfView(float degrees);

    /// The transform followed / looked at; null or a destroyed object means none.
    Transform* FollowTarget() const;
    void FollowTarget(Transform* target);
    Transform* LookAtTarget() const;
    void LookAtTarget(Transform* target);

    /// The parts; Add* creates the part once and returns it; Get* is null while absent.
    CameraFollow& AddFollow();
    CameraFollow* Follow() const { return follow_.get(); }
    CameraAim& AddAim();
    CameraAim* Aim() const { return aim_.get(); }
    CameraNoise& AddNoise(std::uint32_t seed = 1);
    CameraNoise* Noise() const { return noise_.get(); }

    /// The state this camera proposes now for a viewport of `aspect`, with the noise at
    /// its current time.
    CameraState ComputeState(float aspect) const;
    /// Advances the noise clock by `dt` seconds (the brain calls it once per frame for
    /// every enabled camera so that a camera's shake does not depend on being live).
    void AdvanceInternal(float dt);
    /// Bumped each time the camera is enabled; breaks priority ties (latest wins).
    std::uint64_t ActivationInternal() const { return activation_; }

protected:
    void OnEnable() override;

private:
    int priority_ = 10;
    float fieldOfView_ = 60.0f;
    Ref<SceneObject> followObject_;
    Transform* followTarget_ = nullptr;
    Ref<SceneObject> lookAtObject_;
    Transform* lookAtTarget_ = nullptr;
    std::unique_ptr<CameraFollow> follow_;
    std::unique_ptr<CameraAim> aim_;
    std::unique_ptr<CameraNoise> noise_;
    std::uint64_t activation_ = 0;
};

} // namespace Engine
