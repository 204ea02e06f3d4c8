/*
 * Forwards a component's sounds to the current audio system and estimates from the clock whether
 * the last one still runs; the backend is not asked.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void AudioSource::Volume(float value) {
    // NaN would pass through the clamp unchanged.
    if (std::isnan(value)) return;
    _volume = std::clamp(value, 0.0f, 1.0f);
}

void AudioSource::Play() {
    if (!_clip || !IsActiveAndEnabled()) return;
    AudioSystem::Current().Play(_clip, _volume);
    // Kept apart from _clip, so assigning another clip meanwhile does not change the length
    // IsPlaying measures against.
    _lastClip = _clip;
    _lastPlay = Time::UnscaledTime();
}

void AudioSource::Play(std::string_view clipName) {
    AudioClipPtr clip = AudioSystem::Current().FindClip(clipName);
    if (!clip) {
        Log::Warning(fmt::format("Sound source on '{}': no clip named '{}' (expected one of the sound set's names)",
                                 gameObject().Name(), clipName),
                     LogCategory::Engine);
        return;
    }
    _clip = std::move(clip);
    Play();
}

bool AudioSource::IsPlaying() const {
    if (!_lastClip || _lastPlay < 0.0) return false;
    return Time::UnscaledTime() - _lastPlay < static_cast<double>(_lastClip->Length());
}

} // namespace Engine
