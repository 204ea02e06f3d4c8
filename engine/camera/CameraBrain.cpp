/*
 * Picks one virtual camera per update and writes its state, or an eased mix of it with an earlier
 * pose, to the object's transform and Camera. Every enabled virtual camera is advanced before the
 * choice, including those not shown. output_ carries the shown pose from one update to the next,
 * and a switch copies it as the start of the blend. Enabled brains are also listed in a static
 * vector, through which the static query finds them.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

#include <algorithm>
#include <vector>

namespace Engine {

namespace {

// Enabled brains; several worlds (tests) may list theirs, queries keep the current one's.
std::vector<CameraBrain*>& EnabledBrains() {
    static std::vector<CameraBrain*> brains;
    return brains;
}

float Aspect() {
    const Vec2 size = Screen::Size();
    // A height of zero gives a square aspect instead of a division by zero.
    return size.y > 0.0f ? size.x / size.y : 1.0f;
}

} // namespace

CameraBrain::CameraBrain() = default;
// Erases again after OnDisable, which then finds nothing; the list must not keep a pointer to a
// destroyed brain.
CameraBrain::~CameraBrain() { std::erase(EnabledBrains(), this); }

void CameraBrain::OnEnable() { EnabledBrains().push_back(this); }
void CameraBrain::OnDisable() { std::erase(EnabledBrains(), this); }

float CameraBrain::EaseInOut(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // At t = 0.25 this gives 0.0625 * 2.5 = 0.15625, so the blend starts slowly; at 0.5 it gives
    // exactly 0.5.
    return t * t * (3.0f - 2.0f * t);
}

bool CameraBrain::IsLiveInAnyBrain(const VirtualCamera& camera) {
    if (!World::HasCurrent()) return false;
    for (CameraBrain* brain : EnabledBrains()) {
        if (&brain->gameObject().GetWorld() != &World::Current()) continue;
        // Asks for the choice afresh instead of reading live_, so a changed priority counts before
        // the next update.
        if (brain->ChooseCamera() == &camera) return true;
    }
    return false;
}

VirtualCamera* CameraBrain::ChooseCamera() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : gameObject().GetWorld().OfType<VirtualCamera>()) {
        if (!camera->IsActiveAndEnabled()) continue;
        if (!best || camera->Priority() > best->Priority() ||
            (camera->Priority() == best->Priority() && camera->ActivationInternal() > best->ActivationInternal()))
            best = camera;
    }
    return best;
}

float CameraBrain::BlendProgress() const {
    if (!blending_ || blendLength_ <= 0.0f) return 1.0f;
    return std::clamp(blendElapsed_ / blendLength_, 0.0f, 1.0f);
}

void CameraBrain::UpdateBrain(float dt) {
    World& world = gameObject().GetWorld();
    for (VirtualCamera* camera : world.OfType<VirtualCamera>()) {
        if (camera->IsActiveAndEnabled()) camera->AdvanceInternal(dt);
    }
    VirtualCamera* chosen = ChooseCamera();
    if (!chosen) {
        // Nothing to show: the real camera keeps its last pose.
        live_ = nullptr;
        // hasOutput_ stays set, so a camera enabled later blends from the pose left standing
        // instead of cutting to its own.
        blending_ = false;
        return;
    }
    if (chosen != live_.Get()) {
        const bool cut = !hasOutput_ || blendDuration_ <= 0.0f;
        live_ = chosen;
        blending_ = !cut;
        // Must be copied before output_ is overwritten below; in the middle of a blend it holds
        // the mixed pose.
        blendFrom_ = output_;
        // dt is not added on the update that switches, so progress is 0 and that frame still shows
        // the old pose.
        blendElapsed_ = 0.0f;
        blendLength_ = blendDuration_;
    } else if (blending_) {
        blendElapsed_ += dt;
    }
    // Computed anew on each update while blendFrom_ stays fixed, so a blend towards a moving
    // camera ends where that camera is by then.
    const CameraState target = chosen->ComputeState(Aspect());
    // Frame times summed in float fall a hair short of the duration; a blend whose last
    // frame lands within that rounding ends on it rather than one frame late.
    if (blending_ && blendElapsed_ >= blendLength_ * (1.0f - 1e-5f)) blending_ = false;
    output_ = blending_ ? CameraState::Lerp(blendFrom_, target, EaseInOut(BlendProgress())) : target;
    hasOutput_ = true;

    transform().SetPositionAndRotation(output_.position, output_.rotation);
    if (auto* camera = GetComponent<Camera>()) camera->FieldOfView(output_.fieldOfView);
}

void CameraBrain::LateUpdate() { UpdateBrain(Time::DeltaTime()); }

} // namespace Engine
