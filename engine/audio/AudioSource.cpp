/*
 * Hands the source's clip and volume to the current AudioSystem and notes when it did so. Whether
 * a sound is still playing is worked out from that time and the clip's length, not asked of the
 * output.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void AudioSource::Volume(float value) {
    // NaN would pass through the clamp unchanged, so it is turned away first and the old volume
    // stays.
    if (std::isnan(value)) return;
    volume_ = std::clamp(value, 0.0f, 1.0f);
}

void AudioSource::Play() {
    if (!clip_ || !IsActiveAndEnabled()) return;
    AudioSystem::Current().Play(clip_, volume_);
    // Kept apart from clip_, so that giving the source another clip does not change how long
    // IsPlaying reports the sound already started.
    lastClip_ = clip_;
    lastPlay_ = Time::UnscaledTime();
}

void AudioSource::Play(std::string_view clipName) {
    AudioClipPtr clip = AudioSystem::Current().FindClip(clipName);
    if (!clip) {
        Log::Warning(fmt::format("Sound source on '{}': no clip named '{}' (expected one of the sound set's names)",
                                 gameObject().Name(), clipName),
                     LogCategory::Engine);
        return;
    }
    clip_ = std::move(clip);
    Play();
}

bool AudioSource::IsPlaying() const {
    if (!lastClip_ || lastPlay_ < 0.0) return false;
    return Time::UnscaledTime() - lastPlay_ < static_cast<double>(lastClip_->Length());
}

} // namespace Engine
