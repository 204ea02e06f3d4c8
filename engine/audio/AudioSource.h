#pragma once
// A source that plays a clip: the component that game code puts sounds on.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

#include <string_view>

namespace Engine {

/// Plays its clip through AudioSystem::Current(). Sounds are not positioned: the game is
/// seen from one camera and every sound is heard at its own volume.
class AudioSource : public Component {
public:
    /// The clip that Play starts; may be null (Play then does nothing).
    const AudioClipPtr& Clip() const { return clip_; }
    void Clip(AudioClipPtr clip) { clip_ = std::move(clip); }

    /// Volume of this source, 0..1 (multiplied by the master volume).
    float Volume() const { return volume_; }
    /// Clamped to 0..1.
    void Volume(float value);

    /// Starts the clip. A source that is disabled or on an inactive object stays quiet,
    /// as does one without a clip.
    void Play();
    /// Makes the system's clip of this name the source's clip and plays it. An unknown
    /// name is a content error: a warning names it, the clip field is left unchanged and
    /// nothing plays.
    void Play(std::string_view clipName);

    /// Real time the last Play started a sound, or a negative value before the first.
    double LastPlayTime() const { return lastPlay_; }
    /// True while the last sound started is within its clip's length (real time).
    bool IsPlaying() const;

private:
    AudioClipPtr clip_;
    AudioClipPtr lastClip_;
    float volume_ = 1.0f;
    double lastPlay_ = -1.0;
};

} // namespace Engine
