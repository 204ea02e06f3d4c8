/*
 * Turns started notes into samples. Start claims a voice and works out its lengths and per-sample
 * factors once; Render then runs each active voice over the whole block, adding to what `out`
 * already holds, and frees the voice when its release has run out. Voices keep a pointer to their
 * instrument in the piece, so the piece must outlive the synth and its instruments must stay where
 * they are.
 */
#include "engine/audio/MusicSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

namespace {

constexpr double kVibratoHz = 5.5;
constexpr double kVibratoDelay = 0.15; // seconds: a held note starts plain, then sings

// At least one sample, because Render divides by the attack and release lengths.
std::int64_t Samples(double seconds, int rate) { return std::max<std::int64_t>(1, std::llround(seconds * rate)); }

} // namespace

MusicSynth::MusicSynth(const MusicPiece& piece, int sampleRate) : piece_(piece), sampleRate_(sampleRate) {}

// A xorshift generator: a nonzero state never becomes zero, and the scaling maps it to -1..1.
float MusicSynth::NextNoise() {
    noise_ ^= noise_ << 13;
    noise_ ^= noise_ >> 17;
    noise_ ^= noise_ << 5;
    return static_cast<float>(noise_) / 2147483648.0f - 1.0f;
}

void MusicSynth::Start(const MusicNote& note) {
    const Instrument& sound = piece_.instruments[static_cast<std::size_t>(note.instrument)].sound;
    Voice* voice = &voices_[0];
    for (Voice& v : voices_) {
        if (!v.active) {
            voice = &v;
            break;
        }
        // Tracks the greatest age until a free voice turns up; with all of them busy, that voice
        // is replaced at once, without its release.
        if (v.age > voice->age) voice = &v;
    }
    Voice& v = *voice;
    v = Voice{};
    v.sound = &sound;
    v.hz = sound.fixedHz > 0.0f ? sound.fixedHz : note.hz;
    v.velocity = note.velocity;
    v.level = 1.0f;
    // With a decay of 2 at 48000 Hz, the level after one second is e^-2, about 0.135.
    v.decayStep = std::exp(-sound.decay / static_cast<float>(sampleRate_));
    v.held = Samples(note.length, sampleRate_);
    v.release = Samples(sound.release, sampleRate_);
    v.attack = Samples(sound.attack, sampleRate_);
    v.drop = sound.dropOctaves;
    v.dropStep = std::exp(-sound.dropRate / static_cast<float>(sampleRate_));
    v.active = true;
}

void MusicSynth::Render(float* out, std::size_t frames) {
    const double rate = sampleRate_;
    for (Voice& v : voices_) {
        if (!v.active) continue;
        const Instrument& sound = *v.sound;
        const float noiseShare = sound.wave == Waveform::Noise ? 1.0f : sound.noise;
        // Squared, so 0.5 gives 0.25; the floor of 0.01 keeps the filter moving at brightness 0.
        const float smoothing = std::clamp(sound.brightness * sound.brightness, 0.01f, 1.0f);
        const float peak = sound.level * v.velocity;
        for (std::size_t i = 0; i < frames; ++i) {
            // Age 0 gives silence; an attack of 240 samples is at half height at age 120.
            float envelope = v.level * std::min(1.0f, static_cast<float>(v.age) / static_cast<float>(v.attack));
            if (v.age >= v.held) {
                const float left = 1.0f - static_cast<float>(v.age - v.held) / static_cast<float>(v.release);
                if (left <= 0.0f) {
                    v.active = false;
                    break;
                }
                envelope *= left;
            }
            double hz = v.hz;
            if (v.drop > 1e-4f) {
                hz *= std::exp2(static_cast<double>(v.drop));
                v.drop *= v.dropStep;
            }
            const double t = static_cast<double>(v.age) / rate;
            if (sound.vibrato > 0.0f && t > kVibratoDelay) {
                // exp2(d/12 * sin) is 1 + ln2/12 * d * sin to well within a cent at these depths.
                hz *= 1.0 + 0.05776 * sound.vibrato * std::sin(2.0 * std::numbers::pi * kVibratoHz * t);
            }
            float value = WaveShape(sound.wave, v.phase);
            if (noiseShare > 0.0f) value = (1.0f - noiseShare) * value + noiseShare * NextNoise();
            v.smooth += smoothing * (value - v.smooth);
            out[i] += peak * envelope * v.smooth;
            // Accumulating the phase keeps the wave continuous while drop and vibrato change the
            // pitch.
            v.phase += hz / rate;
            v.phase -= std::floor(v.phase);
            v.level *= v.decayStep;
            ++v.age;
        }
    }
}

std::size_t MusicSynth::Sounding() const {
    return static_cast<std::size_t>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

} // namespace Engine
