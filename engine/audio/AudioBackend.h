#pragma once
// Where played clips go: the sound device, or nowhere (headless runs and tests).
#include "engine/audio/AudioClip.h"
#include "engine/audio/MusicScore.h"

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// The output of the audio system. Called on the main thread only.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// Starts `clip` at `volume` (0..1, the source's) times the effects' gain. Sounds
    /// overlap; when the output is saturated a new one may be dropped.
    virtual void Play(const AudioClipPtr& clip, float volume) = 0;
    /// Scales every effect, those playing now included (0..1).
    virtual void EffectsGain(float gain) = 0;
    /// Stops every sound that is playing (the music goes on).
    virtual void StopAll() {}
    /// Plays `piece` from its start at `gain`, in place of the music that plays (null
    /// stops the music). MusicGain changes its level as it plays; CueMusic cues one of
    /// its sections (see MusicComposer::Cue).
    virtual void PlayMusic(const MusicPiecePtr& piece, float gain) = 0;
    virtual void MusicGain(float gain) = 0;
    virtual void CueMusic(std::string_view section) = 0;
    /// Holds (true) or goes on with (false) the sounds and the music playing now; sounds
    /// started while held play (a pause screen's own clicks).
    virtual void Hold(bool held) {}
    /// True when sounds reach a device.
    virtual bool Audible() const = 0;
};

/// One sound a silent backend would have played.
struct PlayedSound {
    std::string clip;  ///< the clip's name
    float gain = 0.0f; ///< source volume times the effects' gain at the moment of play
    double time = 0.0; ///< real seconds since the world started (0 without a world)
};

/// Plays nothing and remembers what it was asked to play, so that tests and headless
/// runs can tell which sounds the game made. Keeps the latest kKept records (a long
/// headless run must not grow without end) and counts all of them.
class SilentAudioBackend : public AudioBackend {
public:
    static constexpr std::size_t kKept = 4096;

    void Play(const AudioClipPtr& clip, float volume) override;
    void EffectsGain(float gain) override { effectsGain_ = gain; }
    bool Audible() const override { return false; }
    void PlayMusic(const MusicPiecePtr& piece, float gain) override;
    void MusicGain(float gain) override { musicGain_ = gain; }
    void CueMusic(std::string_view section) override { cue_ = section; }

    /// The piece that would be playing now ("" when none), its gain and its cued
    /// section ("" for its arrangement).
    const std::string& Music() const { return music_; }
    float MusicGainNow() const { return musicGain_; }
    const std::string& MusicCue() const { return cue_; }
    float EffectsGainNow() const { return effectsGain_; }

    /// The latest records, oldest first.
    std::vector<PlayedSound> Played() const { return {played_.begin(), played_.end()}; }
    /// Names of the latest records, oldest first.
    std::vector<std::string> PlayedNames() const;
    /// Sounds asked for since creation or the last Clear, including dropped records.
    std::size_t Total() const { return total_; }
    /// How many of the kept records are of `clip`.
    int Count(std::string_view clip) const;
    void Clear();

private:
    std::deque<PlayedSound> played_;
    std::size_t total_ = 0;
    std::string music_;
    std::string cue_;
    float musicGain_ = 0.0f;
    float effectsGain_ = 1.0f;
};

} // namespace Engine
