#pragma once
// Clips made in code: short tones and noise bursts shaped by an envelope, so that the
// game ships with sounds and loads no audio files.
#include "engine/audio/AudioClip.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class Waveform { Sine, Square, Triangle, Noise };

/// One cycle of `wave` at `phase` (cycles, [0, 1)), in [-1, 1]; noise is 0 here (mixed in
/// by the caller from a generator of its own).
float WaveShape(Waveform wave, double phase);

/// How one clip sounds. Frequencies glide exponentially from `startHz` to `endHz`
/// (or jump half way when `stepped`); the envelope rises linearly over `attack`, decays
/// by `decay` per second and falls linearly to silence over the last `release` seconds.
struct ToneSettings {
    std::string name;
    float seconds = 0.2f; ///< length, > 0
    Waveform wave = Waveform::Sine;
    float startHz = 440.0f;
    float endHz = 440.0f;
    bool stepped = false;   ///< two notes instead of a glide
    float noise = 0.0f;     ///< share of white noise mixed into the tone, 0..1
    float amplitude = 0.6f; ///< peak level, 0..1
    float attack = 0.005f;  ///< seconds
    float release = 0.03f;  ///< seconds
    float decay = 0.0f;     ///< exponential decay rate, 1/s (0: held)
};

/// Sample rate of the synthesised clips.
inline constexpr int kSynthSampleRate = 22050;

/// Renders `tone` to a clip of exactly round(seconds * sampleRate) samples. The noise is
/// seeded from the clip's name: the same tone always gives the same samples, and the
/// game's random sequence is left untouched.
AudioClipPtr Synthesise(const ToneSettings& tone, int sampleRate = kSynthSampleRate);

/// Names of the clips of the default sound set.
namespace SoundClips {
inline constexpr std::string_view kCountdownBeep = "countdown_beep";
inline constexpr std::string_view kFinalBeep = "final_beep";
inline constexpr std::string_view kBombPass = "bomb_pass";
inline constexpr std::string_view kPush = "push";
inline constexpr std::string_view kKnockOut = "knock_out";
inline constexpr std::string_view kCoinTick = "coin_tick";
inline constexpr std::string_view kCollect = "collect";
inline constexpr std::string_view kFuseTick = "fuse_tick";
inline constexpr std::string_view kButton = "button";
} // namespace SoundClips

/// The recipes of the default sound set, one per name in SoundClips.
std::vector<ToneSettings> DefaultSoundSet();

} // namespace Engine
