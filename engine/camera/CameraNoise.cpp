#include "engine/camera/CameraNoise.h"

#include "engine/core/FloatMath.h"

#include <cmath>
#include <numbers>

namespace Engine {

namespace {

// splitmix32-style mixing: a seed gives the same waves on every machine, unlike the
// standard library's distributions whose output is implementation-defined.
std::uint32_t Mix(std::uint32_t& state) {
    state += 0x9E3779B9u;
    std::uint32_t z = state;
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

float Unit(std::uint32_t& state) { return static_cast<float>(Mix(state) >> 8) / 16777216.0f; }

constexpr float kTwoPi = 6.28318530718f;

} // namespace

CameraNoise::CameraNoise(std::uint32_t seed) : seed_(seed) {
    std::uint32_t state = seed;
    for (auto& channel : waves_) {
        // One slow, one medium and one fast wave per channel, so the shake never looks
        // periodic over the length of a shake.
        const float bands[3] = {0.4f, 1.1f, 2.7f};
        for (int i = 0; i < 3; ++i) {
            channel[static_cast<std::size_t>(i)].frequency = bands[i] * (0.75f + 0.5f * Unit(state));
            channel[static_cast<std::size_t>(i)].phase = kTwoPi * Unit(state);
        }
    }
}

void CameraNoise::Advance(float dt) { time_ += static_cast<double>(dt) * static_cast<double>(frequencyGain_); }

float CameraNoise::Channel(int channel) const {
    float sum = 0.0f;
    const float weights[3] = {0.5f, 0.3f, 0.2f};
    for (int i = 0; i < 3; ++i) {
        const Wave& w = waves_[static_cast<std::size_t>(channel)][static_cast<std::size_t>(i)];
        // The phase is taken round to one turn in double (fmod is exact) before the
        // simulation's own sine, gives the same bits in every build.
        const double phase = std::fmod(kTwoPi * w.frequency * time_ + w.phase, 2.0 * std::numbers::pi);
        sum += weights[i] * Sin(static_cast<float>(phase));
    }
    return sum;
}

Vec3 CameraNoise::PositionOffset() const {
    const float a = amplitudeGain_ * positionAmplitude_;
    return {a * Channel(0), a * Channel(1), a * Channel(2)};
}

Vec3 CameraNoise::RotationOffsetDegrees() const {
    const float a = amplitudeGain_ * rotationAmplitude_;
    return {a * Channel(3), a * Channel(4), a * Channel(5)};
}

} // namespace Engine
