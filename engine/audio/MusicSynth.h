#pragma once
// Sounds a piece's notes: a fixed set of voices, each a waveform under an envelope.
#include "engine/audio/MusicComposer.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace Engine {

/// Renders notes at one sample rate. Holds kVoices voices; a note started while all are
/// busy takes the place of the oldest. Allocates nothing once made.
class MusicSynth {
public:
    static constexpr std::size_t kVoices = 40;

    MusicSynth(const MusicPiece& piece, int sampleRate);

    /// Starts `note` now (its start time has been reached).
    void Start(const MusicNote& note);
    /// Adds the next `frames` samples of every sounding voice into `out`.
    void Render(float* out, std::size_t frames);
    /// Voices sounding now.
    std::size_t Sounding() const;

private:
    struct Voice {
        const Instrument* sound = nullptr;
        double phase = 0.0;
        double hz = 0.0;
        float velocity = 0.0f;
        float level = 0.0f;       ///< the envelope, before the attack's ramp
        float decayStep = 1.0f;   ///< level's factor per sample
        std::int64_t age = 0;     ///< samples since the start
        std::int64_t held = 0;    ///< samples held before the release begins
        std::int64_t release = 1; ///< samples of the release
        std::int64_t attack = 1;
        float drop = 0.0f; ///< octaves above the pitch still to fall
        float dropStep = 1.0f;
        float smooth = 0.0f; ///< the low-pass's state
        float lastNoise = 0.0f;
        bool active = false;
    };
    float NextNoise();

    const MusicPiece& piece_;
    int sampleRate_;
    std::array<Voice, kVoices> voices_{};
    std::uint32_t noise_ = 0x9e3779b9u;
};

} // namespace Engine
