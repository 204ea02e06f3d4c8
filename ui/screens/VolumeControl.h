#pragma once
// A volume slider of ten steps (0 silent .. 10 full) over one of the audio system's two
// volumes: the sound volume (the menu's speaker and the settings' SOUND row: every effect
// and the music under it) or the music's own (the settings' MUSIC row). The audio system
// keeps both in the preferences store ("sound_volume", "music_volume"), so the setting
// survives a restart. A change applies at once; the slider shows the volume again
// whenever the control is enabled (its screen is shown).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class Slider;
}

namespace Tumbledome::UI {

class VolumeControl : public Engine::Component {
public:
    static constexpr int kSteps = 10;
    enum class Volume { Sound, Music };

    Engine::Ref<Engine::Slider> slider; ///< ranging 0..kSteps in whole numbers
    Volume volume = Volume::Sound;      ///< which volume the slider sets

    /// Entry point for the slider's value: step 0..kSteps becomes the volume step / kSteps.
    void OnStepChanged(float step);
    /// Moves the slider to the step nearest to the volume, without changing it.
    void Refresh();

protected:
    void OnEnable() override { Refresh(); }

private:
    float Current() const;
};

} // namespace Tumbledome::UI
