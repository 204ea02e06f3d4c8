/*
 * Makes no sound but records what was asked for: a bounded list of recent plays, a running total
 * and the current loop, which the queries read back.
 */
#include "engine/audio/AudioBackend.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <algorithm>

namespace Engine {

void SilentAudioBackend::Play(const AudioClipPtr& clip, float gain) {
    if (!clip) return;
    ++_total;
    // At kKept entries the oldest is dropped, so PlayedNames and Count cover recent plays while
    // _total goes on counting.
    if (_played.size() == kKept) _played.pop_front();
    _played.push_back({clip->Name(), gain, World::HasCurrent() ? Time::UnscaledTime() : 0.0});
}

void SilentAudioBackend::PlayLoop(const AudioClipPtr& clip, float gain) {
    _loop = clip ? clip->Name() : std::string();
    _loopGain = gain;
}

std::vector<std::string> SilentAudioBackend::PlayedNames() const {
    std::vector<std::string> names;
    names.reserve(_played.size());
    for (const auto& p : _played) names.push_back(p.clip);
    return names;
}

int SilentAudioBackend::Count(std::string_view clip) const {
    return static_cast<int>(std::count_if(_played.begin(), _played.end(), [clip](const PlayedSound& p) { return p.clip == clip; }));
}

void SilentAudioBackend::Clear() {
    _played.clear();
    _total = 0;
}

} // namespace Engine
