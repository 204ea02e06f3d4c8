#pragma once
// Where played clips go: the sound device, or nowhere (headless runs and tests).
#include "engine/audio/AudioClip.h"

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
    /// Starts `clip` at `gain` (0..1, source volume times master volume). Sounds overlap;
    /// when the output is saturated a new one may be dropped.
    virtual void Play(const AudioClipPtr& clip, float gain) = 0;
    /// Stops every sound that is playing (the loop goes on).
    virtual void StopAll() {}
    /// Plays `clip` over and over at `gain` on a channel of its own (the music), replacing
    /// the loop that plays; StopLoop ends it. LoopGain changes its level as it plays.
    virtual void PlayLoop(const AudioClipPtr& clip, float gain) = 0;
    virtual void LoopGain(float gain) = 0;
    virtual void StopLoop() = 0;
    /// Holds (true) or goes on with (false) the sounds playing now; sounds started while
    /// held play (a pause screen's own clicks).
    virtual void Hold(bool held) {}
    /// True when sounds reach a device.
    virtual bool Audible() const = 0;
};

/// One sound a silent backend would have played.
struct PlayedSound {
    std::string clip;  ///< the clip's name
    float gain = 0.0f; ///< source volume times master volume at the moment of play
    double time = 0.0; ///< real seconds since the world started (0 without a world)
};

/// Plays nothing and remembers what it was asked to play, so that tests and headless
/// runs can tell which sounds the game made. Keeps the latest kKept records (a long
/// headless run must not grow without end) and counts all of them.
class SilentAudioBackend : public AudioBackend {
public:
    static constexpr std::size_t kKept = 4096;

    void Play(const AudioClipPtr& clip, float gain) override;
    bool Audible() const override { return false; }
    void PlayLoop(const AudioClipPtr& clip, float gain) override;
    void LoopGain(float gain) override { loopGain_ = gain; }
    void StopLoop() override { loop_.clear(); }

    /// The clip that would be looping now ("" when none), and its gain.
    const std::string& Loop() const { return loop_; }
    float LoopGainNow() const { return loopGain_; }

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
    std::string loop_;
    float loopGain_ = 0.0f;
};

} // namespace Engine
