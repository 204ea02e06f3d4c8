/*
 * Converts between slider steps and the master volume in both directions.
 */
#include "ui/screens/VolumeControl.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Math.h"
#include "engine/ui/Slider.h"

namespace Tumbledome::UI {

void VolumeControl::OnStepChanged(float step) {
    Engine::AudioSystem::Current().MasterVolume(step / static_cast<float>(kSteps));
}

void VolumeControl::Refresh() {
    Engine::Slider* s = slider.Get();
    if (!s) return;
    const float volume = Engine::AudioSystem::Current().MasterVolume();
    // A volume of 0.34 shows as step 3; notifying would send 0.3 back through OnStepChanged.
    s->SetValueWithoutNotify(static_cast<float>(Engine::RoundToInt(volume * static_cast<float>(kSteps))));
}

} // namespace Tumbledome::UI
