#pragma once
// The music as it plays: a piece composed and sounded as the output asks for samples, so
// that it can last a whole session without being held in memory.
#include "engine/audio/MusicComposer.h"
#include "engine/audio/MusicSynth.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace Engine {

/// One piece being played from its start: the composer and the synth on one clock.
class MusicPerformance {
public:
    MusicPerformance(MusicPiecePtr piece, int sampleRate);

    /// Adds the next `frames` samples into `out`.
    void Render(float* out, std::size_t frames);
    /// See MusicComposer::Cue; applies from the next bar.
    void Cue(std::string_view section) { composer_.Cue(section); }
    const MusicComposer& Composer() const { return composer_; }
    /// The bar sounding now.
    const MusicBar& Bar() const { return bar_; }
    /// Samples rendered so far.
    std::int64_t Position() const { return position_; }

private:
    MusicComposer composer_;
    MusicSynth synth_;
    MusicBar bar_;
    int sampleRate_;
    double barSamples_;
    std::int64_t bars_ = 0;
    std::int64_t position_ = 0;
    std::int64_t barStart_ = 0;
    std::int64_t nextBar_ = 0;
    std::size_t nextNote_ = 0;
};

/// What the mixer plays as music. Called from the game's thread (Play, Cue, Gain, Hold)
/// and from the sound device's (Render); a lock keeps them apart, and the device's side
/// never allocates. A change of piece fades the old one out over kFadeSeconds while the
/// new one starts; a change of gain glides over a few milliseconds, so nothing clicks.
class MusicPlayer {
public:
    static constexpr double kFadeSeconds = 0.6;

    explicit MusicPlayer(int sampleRate);

    /// Plays `piece` from its start (null fades the music out).
    void Play(MusicPiecePtr piece);
    /// Cues a section of the piece playing (see MusicComposer::Cue).
    void Cue(std::string_view section);
    /// 0..1: the music's level in the output.
    void Gain(float gain);
    /// Holds the music where it is (a pause), or lets it go on.
    void Hold(bool held);
    /// Writes the next `frames` mono samples into `out` (silence while held or empty).
    void Render(float* out, std::size_t frames);
    int SampleRate() const { return sampleRate_; }

private:
    int sampleRate_;
    std::mutex mutex_;
    std::unique_ptr<MusicPerformance> current_;
    std::unique_ptr<MusicPerformance> fading_; ///< kept, silent, until the next Play frees it
    std::int64_t fadeLeft_ = 0;
    float gain_ = 0.0f;
    float gainNow_ = 0.0f;
    bool held_ = false;
};

} // namespace Engine
