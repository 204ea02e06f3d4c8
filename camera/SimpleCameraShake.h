#pragma once
// A short noise shake of one virtual camera on request: Shake() raises the camera's noise
// gains for ShakeDuration seconds, after which the amplitude drops back to 0. Holding the
// shake key (debug) keeps it shaking.
#include "engine/core/Object.h"
#include "foundation/lifecycle/Singleton.h"

namespace Engine {
class CameraNoise;
class VirtualCamera;
} // namespace Engine

namespace Kestrelworks::Internal::Utilities {

class SimpleCameraShake : public Singleton<SimpleCameraShake> {
public:
    float ShakeDuration = 0.3f;                       ///< seconds a shake lasts
    float ShakeAmplitude = 1.2f;                      ///< noise amplitude gain during a shake
    float ShakeFrequency = 2.0f;                      ///< noise frequency gain during a shake
    Engine::Ref<Engine::VirtualCamera> VirtualCamera; ///< camera to shake (scene)

    /// Starts (or restarts) a shake.
    void Shake() { ShakeElapsedTime = ShakeDuration; }
    /// The state of the debug shake key (S), fed by the platform's key handling.
    void ShakeKeyHeld(bool held) { _shakeKeyHeld = held; }
    /// Seconds of shake left.
    float ElapsedTime() const { return ShakeElapsedTime; }

    void Update() override;

protected:
    void Start() override;

private:
    float ShakeElapsedTime = 0.0f;
    Engine::CameraNoise* virtualCameraNoise = nullptr;
    bool _shakeKeyHeld = false;
    Engine::Ref<Engine::VirtualCamera> _shakenCamera; ///< whose noise virtualCameraNoise is
};

} // namespace Kestrelworks::Internal::Utilities
