#include "camera/SimpleCameraShake.h"

#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Time.h"

namespace Kestrelworks::Internal::Utilities {

void SimpleCameraShake::Start() {
    if (Engine::VirtualCamera* cam = VirtualCamera.Get()) virtualCameraNoise = cam->Noise();
    _shakenCamera = VirtualCamera;
}

void SimpleCameraShake::Update() {
    if (_shakeKeyHeld) ShakeElapsedTime = ShakeDuration;
    // The camera to shake may be changed to the live view: the one left stops shaking.
    Engine::CameraNoise* noise = VirtualCamera ? VirtualCamera->Noise() : nullptr;
    if (noise != virtualCameraNoise && VirtualCamera) {
        if (virtualCameraNoise && _shakenCamera) virtualCameraNoise->AmplitudeGain(0.0f);
        virtualCameraNoise = noise;
    }
    _shakenCamera = VirtualCamera;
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
