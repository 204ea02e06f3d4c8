/*
 * Converts between the slider's whole steps and the audio system's volume, in both directions, for
 * whichever volume is selected.
 */
#include "ui/screens/VolumeControl.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Math.h"
#include "engine/ui/Slider.h"

namespace Tumbledome::UI {

void VolumeControl::OnStepChanged(float step) {
    Engine::AudioSystem& audio = Engine::AudioSystem::Current();
    const float value = step / static_cast<float>(kSteps);
    if (volume == Volume::Music)
        audio.MusicVolume(value);
    else
        audio.MasterVolume(value);
}

float VolumeControl::Current() const {
    const Engine::AudioSystem& audio = Engine::AudioSystem::Current();
    return volume == Volume::Music ? audio.MusicVolume() : audio.MasterVolume();
}

void VolumeControl::Refresh() {
    Engine::Slider* s = slider.Get();
    if (!s) return;
    // A volume of 0.34 gives 3.4 and shows as step 3. Setting it without notifying keeps
    // OnStepChanged from writing 0.3 back over it.
    s->SetValueWithoutNotify(static_cast<float>(Engine::RoundToInt(Current() * static_cast<float>(kSteps))));
}

} // namespace Tumbledome::UI
