#pragma once
// Sits on the object of the real Camera and drives it from the virtual cameras of its
// world: every LateUpdate it picks the live virtual camera (highest priority among
// enabled cameras on active objects; on a tie the one enabled last), blends from what it
// showed before to that camera's state with an ease in-out over the blend duration, and
// writes the real camera's position, rotation and field of view. A blend interrupted by
// another switch starts again from the pose shown at that moment, so the view never
// jumps. The first live camera (or a duration of 0) is a cut.
//
//   auto& cameraObject = world.CreateObject("Main Camera");
//   cameraObject.AddComponent<Engine::Camera>();
//   cameraObject.AddComponent<Engine::CameraBrain>().DefaultBlend(0.8f);
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {

class Camera;

class CameraBrain : public Component {
public:
    CameraBrain();
    ~CameraBrain() override;

    /// Seconds a switch between two live cameras takes (>= 0; 0 cuts).
    float DefaultBlend() const { return blendDuration_; }
    void DefaultBlend(float seconds) { blendDuration_ = seconds < 0.0f ? 0.0f : seconds; }

    /// The camera that wins the choice right now (so a priority change is seen at once),
    /// or null when there is no enabled virtual camera in the world.
    VirtualCamera* ChooseCamera() const;
    /// The camera the output shows or is blending towards (as of the last update).
    VirtualCamera* LiveCamera() const { return live_.Get(); }
    bool IsBlending() const { return blending_; }
    /// 0..1 through the current blend (1 when none runs), before easing.
    float BlendProgress() const;
    /// What was written to the real camera at the last update.
    const CameraState& Output() const { return output_; }

    /// One update of `dt` seconds: noise clocks, choice, blend, write. LateUpdate calls
    /// it with the scaled frame time.
    void UpdateBrain(float dt);
    void LateUpdate() override;

    /// Ease in-out (smoothstep): 0 → 0, 1 → 1, flat at both ends.
    static float EaseInOut(float t);
    /// True when a brain of the current world currently chooses `camera`.
    static bool IsLiveInAnyBrain(const VirtualCamera& camera);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<VirtualCamera> live_;
    CameraState output_;
    CameraState blendFrom_;
    float blendDuration_ = 1.0f;
    float blendElapsed_ = 0.0f;
    float blendLength_ = 0.0f; ///< duration of the running blend, fixed at its start
    bool blending_ = false;
    bool hasOutput_ = false;
};

} // namespace Engine
