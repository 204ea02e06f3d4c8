#pragma once
// The menu's sound volume: a slider of ten steps (0 silent .. 10 full) over the audio
// system's master volume, which the audio system keeps in the preferences store
// ("sound_volume"), so the setting survives a restart. A change applies at once; the
// slider shows the volume again whenever the control is enabled (the menu is shown).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class Slider;
}

namespace Tumbledome::UI {

class VolumeControl : public Engine::Component {
public:
    static constexpr int kSteps = 10;

    Engine::Ref<Engine::Slider> slider; ///< ranging 0..kSteps in whole numbers

    /// Entry point for the slider's value: step 0..kSteps becomes the master volume
    /// step / kSteps.
    void OnStepChanged(float step);
    /// Moves the slider to the step nearest to the master volume, without changing it.
    void Refresh();

protected:
    void OnEnable() override { Refresh(); }
};

} // namespace Tumbledome::UI
