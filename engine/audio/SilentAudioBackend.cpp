/*
 * Records sound and music requests instead of sounding them: a bounded log of played clips, a
 * running total, and the latest piece's name and gain.
 */
#include "engine/audio/AudioBackend.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <algorithm>

namespace Engine {

void SilentAudioBackend::Play(const AudioClipPtr& clip, float volume) {
    if (!clip) return;
    ++total_;
    // Drops the oldest entry at the limit; total_ still includes it, while Count and PlayedNames
    // see only what is kept.
    if (played_.size() == kKept) played_.pop_front();
    played_.push_back({clip->Name(), volume * effectsGain_, World::HasCurrent() ? Time::UnscaledTime() : 0.0});
}

void SilentAudioBackend::PlayMusic(const MusicPiecePtr& piece, float gain) {
    music_ = piece ? piece->name : std::string();
    cue_.clear();
    musicGain_ = gain;
}

std::vector<std::string> SilentAudioBackend::PlayedNames() const {
    std::vector<std::string> names;
    names.reserve(played_.size());
    for (const auto& p : played_) names.push_back(p.clip);
    return names;
}

int SilentAudioBackend::Count(std::string_view clip) const {
    return static_cast<int>(
        std::count_if(played_.begin(), played_.end(), [clip](const PlayedSound& p) { return p.clip == clip; }));
}

// The music's name, cue and gain are left as they are.
void SilentAudioBackend::Clear() {
    played_.clear();
    total_ = 0;
}

} // namespace Engine
