/*
 * Works out the pose and lens a virtual camera proposes. ComputeState starts from the object's own
 * transform and runs follow, confiner, collider, aim and noise in that order; each stage builds on
 * the pose left by the earlier ones, so the aim sees the corrected position and the shake is laid
 * over the aimed view. It changes nothing in the camera: the noise clock moves only in
 * AdvanceInternal, so both calls are needed for a moving shake.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraCollider.h"
#include "engine/camera/CameraConfiner.h"
#include "engine/camera/CameraTargetGroup.h"
#include "engine/core/FloatMath.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// One count shared by all virtual cameras in the process. It is incremented before use, so the
// first activation is 1 and 0 marks a camera never enabled.
std::uint64_t& ActivationCounter() {
    static std::uint64_t counter = 0;
    return counter;
}

// Heading of a rotation: the yaw about world up, pitch and roll dropped.
Quat Heading(Quat rotation) {
    Vec3 forward = rotation * kForward;
    forward.y = 0.0f;
    // A rotation looking straight up or down has no horizontal direction to normalise.
    if (glm::length(forward) < 1e-6f) return kIdentity;
    return LookRotation(glm::normalize(forward), kUp);
}

} // namespace

CameraState CameraState::Lerp(const CameraState& from, const CameraState& to, float t) {
    // Returning the ends as they are also clamps t and keeps rounding out of a finished blend.
    if (t >= 1.0f) return to;
    if (t <= 0.0f) return from;
    CameraState out;
    out.position = from.position + (to.position - from.position) * t;
    out.rotation = Slerp(from.rotation, to.rotation, t);
    out.fieldOfView = from.fieldOfView + (to.fieldOfView - from.fieldOfView) * t;
    return out;
}

Vec3 CameraFollow::PositionFor(Vec3 targetPosition, Quat targetRotation) const {
    switch (binding_) {
    case FollowBinding::World:
        return targetPosition + offset_;
    case FollowBinding::TargetHeading:
        return targetPosition + Heading(targetRotation) * offset_;
    case FollowBinding::TargetRotation:
        return targetPosition + targetRotation * offset_;
    }
    // Reached only by a value outside the enum, which is treated as World.
    return targetPosition + offset_;
}

Quat CameraAim::RotationFor(Vec3 from, Vec3 target, float fovDegrees, float aspect, Quat current) const {
    const Vec3 toTarget = target - from;
    if (glm::length(toTarget) < 1e-5f) return current;
    const Vec3 d = glm::normalize(toTarget);
    // The direction, in camera space, of a point shown at the screen point.
    const Vec2 tanHalf = Camera::TanHalfAngles(fovDegrees, aspect);
    const float screenY = aspect < 1.0f ? screenY_ + uprightShiftY_ : screenY_;
    // The ray through the screen point: (0.5, 0.5) gives (0, 0, 1), while a screenY of 0.75 raises
    // it by half of tanHalf.y before normalising.
    const Vec3 u =
        glm::normalize(Vec3{(2.0f * screenX_ - 1.0f) * tanHalf.x, (2.0f * screenY - 1.0f) * tanHalf.y, 1.0f});
    // Solve for a camera without roll (yaw then pitch) that carries u onto d. Pitch up by
    // p turns u's height into u.y cos p + u.z sin p, which must equal d's height.
    const float r = std::sqrt(u.y * u.y + u.z * u.z);
    // With r and phi the height becomes r cos(p - phi), so p is phi minus or plus acos(d.y / r).
    // The clamp covers a height no pitch can reach, as with a target nearly overhead and an
    // off-centre screenX, and gives the nearest one.
    const float phi = Atan2(u.z, u.y);
    const float spread = Acos(std::clamp(d.y / r, -1.0f, 1.0f));
    float pitch = phi - spread;
    const float other = phi + spread;
    const float halfPi = 1.57079632679f;
    // Prefer the solution within 90 degrees of level, and the smaller if both are, so the camera
    // does not turn upside down. For a centred target 30 degrees below, phi is 90 and spread 120:
    // pitch is -30, other is 210, and -30 stays.
    if (std::abs(other) <= halfPi && (std::abs(pitch) > halfPi || std::abs(other) < std::abs(pitch))) pitch = other;
    const Quat pitchRotation = AngleAxis(-pitch, kRight);
    const Vec3 pitched = pitchRotation * u;
    // Yaw about world up leaves the height just solved untouched, so it only has to close the gap
    // between the two headings.
    const float yaw = Atan2(d.x, d.z) - Atan2(pitched.x, pitched.z);
    return glm::normalize(AngleAxis(yaw, kUp) * pitchRotation);
}

VirtualCamera::VirtualCamera() = default;
VirtualCamera::~VirtualCamera() = default;

bool VirtualCamera::IsLive() const { return CameraBrain::IsLiveInAnyBrain(*this); }

void VirtualCamera::FieldOfView(float degrees) { fieldOfView_ = std::clamp(degrees, 1.0f, 179.0f); }

// The raw pointer is handed out only while its object is present, so a destroyed target reads as
// none.
Transform* VirtualCamera::FollowTarget() const { return followObject_.IsPresent() ? followTarget_ : nullptr; }

void VirtualCamera::FollowTarget(Transform* target) {
    followTarget_ = target;
    followObject_ = target ? Ref<SceneObject>(&target->gameObject()) : Ref<SceneObject>();
}

Transform* VirtualCamera::LookAtTarget() const { return lookAtObject_.IsPresent() ? lookAtTarget_ : nullptr; }

void VirtualCamera::LookAtTarget(Transform* target) {
    lookAtTarget_ = target;
    lookAtObject_ = target ? Ref<SceneObject>(&target->gameObject()) : Ref<SceneObject>();
}

CameraFollow& VirtualCamera::AddFollow() {
    if (!follow_) follow_ = std::make_unique<CameraFollow>();
    return *follow_;
}

CameraAim& VirtualCamera::AddAim() {
    if (!aim_) aim_ = std::make_unique<CameraAim>();
    return *aim_;
}

CameraNoise& VirtualCamera::AddNoise(std::uint32_t seed) {
    // The seed counts only on the first call; later calls return the existing noise with its waves
    // and clock unchanged.
    if (!noise_) noise_ = std::make_unique<CameraNoise>(seed);
    return *noise_;
}

CameraState VirtualCamera::ComputeState(float aspect) const {
    CameraState state;
    state.fieldOfView = fieldOfView_;
    state.position = transform().Position();
    state.rotation = transform().Rotation();
    if (Transform* target = FollowTarget(); target && follow_) {
        state.position = follow_->PositionFor(target->Position(), target->Rotation());
    }
    if (const auto* confiner = GetComponent<CameraConfiner>(); confiner && confiner->Enabled()) {
        state.position = confiner->Confine(state.position);
    }
    if (const auto* collider = GetComponent<CameraCollider>(); collider && collider->Enabled()) {
        // The collider's own target wins over the follow target; with neither, the position passes
        // through unchecked.
        Transform* sight = collider->Target() ? collider->Target() : FollowTarget();
        if (sight) state.position = collider->Resolve(state.position, sight->Position());
    }
    if (Transform* target = LookAtTarget(); target && aim_) {
        Vec3 point = target->Position();
        // The group's transform is moved only when the group refreshes, so ask for the centre of
        // where its members are now.
        if (auto* group = target->gameObject().GetComponent<CameraTargetGroup>()) point = group->Centre();
        state.rotation = aim_->RotationFor(state.position, point, fieldOfView_, aspect, state.rotation);
    }
    if (noise_ && noise_->AmplitudeGain() != 0.0f) {
        // The offset is turned into the camera's own axes, and must be added before the next line
        // shakes the rotation it uses.
        state.position += state.rotation * noise_->PositionOffset();
        state.rotation = glm::normalize(state.rotation * EulerDegrees(noise_->RotationOffsetDegrees()));
    }
    return state;
}

void VirtualCamera::AdvanceInternal(float dt) {
    if (noise_) noise_->Advance(dt);
}

void VirtualCamera::OnEnable() { activation_ = ++ActivationCounter(); }

} // namespace Engine
