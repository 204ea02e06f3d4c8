#include "camera/SimpleCameraShake.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Time.h"

namespace Kestrelworks::Internal::Utilities {

void SimpleCameraShake::Start() {
    if (Engine::VirtualCamera* cam = VirtualCamera.Get()) virtualCameraNoise = cam->Noise();
}

void SimpleCameraShake::Update() {
    if (shakeKeyHeld_) ShakeElapsedTime = ShakeDuration;
    // The noise belongs to the camera: once the camera is gone its noise is too.
    if (!VirtualCamera.IsPresent() || !virtualCameraNoise) return;
    if (ShakeElapsedTime > 0.0f) {
        virtualCameraNoise->AmplitudeGain(ShakeAmplitude);
        virtualCameraNoise->FrequencyGain(ShakeFrequency);
        ShakeElapsedTime -= Engine::Time::DeltaTime();
    } else {
        virtualCameraNoise->AmplitudeGain(0.0f);
        ShakeElapsedTime = 0.0f;
    }
}

} // namespace Kestrelworks::Internal::Utilities
