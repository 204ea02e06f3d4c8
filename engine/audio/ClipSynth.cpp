#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace Engine {

namespace {

// Small generator of our own: the synth must not draw from the game's seeded random
// sequence, or adding a sound would change how a seeded match plays.
class NoiseSource {
public:
    explicit NoiseSource(std::string_view seedText) {
        std::uint32_t h = 2166136261u;
        for (char c : seedText) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
        state_ = h ? h : 1u;
    }
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t state_;
};

float Envelope(const ToneSettings& tone, float t) {
    float level = 1.0f;
    if (tone.attack > 0.0f && t < tone.attack) level = t / tone.attack;
    if (tone.decay > 0.0f) level *= std::exp(-tone.decay * t);
    const float untilEnd = tone.seconds - t;
    if (tone.release > 0.0f && untilEnd < tone.release) level *= std::max(0.0f, untilEnd / tone.release);
    return level;
}

} // namespace

float WaveShape(Waveform wave, double phase) {
    switch (wave) {
    case Waveform::Sine:
        return static_cast<float>(std::sin(2.0 * std::numbers::pi * phase));
    case Waveform::Square:
        return phase < 0.5 ? 1.0f : -1.0f;
    case Waveform::Triangle:
        return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
    case Waveform::Noise:
        return 0.0f; // mixed in separately
    }
    return 0.0f;
}

AudioClipPtr Synthesise(const ToneSettings& tone, int sampleRate) {
    assert(tone.seconds > 0.0f && sampleRate > 0 && "a clip needs a length and a rate");
    const auto count = static_cast<std::size_t>(std::lround(tone.seconds * static_cast<float>(sampleRate)));
    std::vector<float> samples(count);
    NoiseSource noise(tone.name);
    const float noiseShare = tone.wave == Waveform::Noise ? 1.0f : std::clamp(tone.noise, 0.0f, 1.0f);
    const double ratio = tone.startHz > 0.0f ? static_cast<double>(tone.endHz) / tone.startHz : 1.0;
    double phase = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
        const double progress = static_cast<double>(t) / tone.seconds;
        double hz = tone.startHz;
        if (tone.stepped)
            hz = progress < 0.5 ? tone.startHz : tone.endHz;
        else if (ratio > 0.0)
            hz = tone.startHz * std::pow(ratio, progress);
        const float pitched = WaveShape(tone.wave, phase);
        const float value = (1.0f - noiseShare) * pitched + noiseShare * noise.Next();
        samples[i] = std::clamp(tone.amplitude * Envelope(tone, t) * value, -1.0f, 1.0f);
        phase += hz / sampleRate;
        phase -= std::floor(phase);
    }
    // The envelope reaches zero just after the last sample; ending on zero exactly keeps
    // a clip that is cut short or looped from clicking.
    if (!samples.empty()) samples.back() = 0.0f;
    return std::make_shared<const AudioClip>(tone.name, sampleRate, std::move(samples));
}

std::vector<ToneSettings> DefaultSoundSet() {
    using namespace SoundClips;
    std::vector<ToneSettings> set;
    auto add = [&set](std::string_view name, float seconds, Waveform wave, float startHz,
                      float endHz) -> ToneSettings& {
        ToneSettings& s = set.emplace_back();
        s.name = std::string(name);
        s.seconds = seconds;
        s.wave = wave;
        s.startHz = startHz;
        s.endHz = endHz;
        return s;
    };
    // The last seconds of a round: short, bright, and the final one longer and higher,
    // so that the end is heard without looking.
    add(kCountdownBeep, 0.15f, Waveform::Sine, 880.0f, 880.0f).amplitude = 0.5f;
    {
        ToneSettings& s = add(kFinalBeep, 0.5f, Waveform::Sine, 1320.0f, 1320.0f);
        s.amplitude = 0.6f;
        s.release = 0.2f;
    }
    {
        // An upward whoosh: the bomb flies to someone else.
        ToneSettings& s = add(kBombPass, 0.22f, Waveform::Square, 320.0f, 960.0f);
        s.amplitude = 0.3f;
        s.noise = 0.15f;
        s.release = 0.06f;
    }
    {
        // A dull thump with some grit.
        ToneSettings& s = add(kPush, 0.18f, Waveform::Triangle, 160.0f, 70.0f);
        s.amplitude = 0.7f;
        s.noise = 0.35f;
        s.decay = 12.0f;
    }
    {
        // A long falling tone: someone is out.
        ToneSettings& s = add(kKnockOut, 0.6f, Waveform::Square, 620.0f, 90.0f);
        s.amplitude = 0.35f;
        s.release = 0.15f;
        s.decay = 2.0f;
    }
    {
        ToneSettings& s = add(kCoinTick, 0.06f, Waveform::Sine, 1800.0f, 1800.0f);
        s.amplitude = 0.4f;
        s.attack = 0.002f;
        s.release = 0.02f;
    }
    {
        ToneSettings& s = add(kCollect, 0.26f, Waveform::Triangle, 988.0f, 1480.0f);
        s.stepped = true;
        s.amplitude = 0.5f;
        s.release = 0.08f;
    }
    {
        // The fuse: a dry, short tick, repeated faster as the bomb's seconds run out.
        ToneSettings& s = add(kFuseTick, 0.05f, Waveform::Square, 2400.0f, 1800.0f);
        s.amplitude = 0.25f;
        s.noise = 0.4f;
        s.attack = 0.001f;
        s.release = 0.015f;
        s.decay = 40.0f;
    }
    {
        // A soft click for every button.
        ToneSettings& s = add(kButton, 0.07f, Waveform::Triangle, 1100.0f, 700.0f);
        s.amplitude = 0.45f;
        s.attack = 0.002f;
        s.release = 0.03f;
        s.decay = 20.0f;
    }
    return set;
}

} // namespace Engine
