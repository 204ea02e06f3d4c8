#pragma once
// Deterministic camera shake: a sum of three sine waves per channel (three position axes,
// three rotation axes) whose frequencies and phases come from the seed. The amplitude gain
// scales the whole shake (0 = still); the frequency gain scales how fast its clock runs, so
// changing it never makes the shake jump.
#include "engine/core/Math.h"

#include <array>
#include <cstdint>

namespace Engine {

class CameraNoise {
public:
    explicit CameraNoise(std::uint32_t seed = 1);

    float AmplitudeGain() const { return amplitudeGain_; }
    void AmplitudeGain(float gain) { amplitudeGain_ = gain; }
    float FrequencyGain() const { return frequencyGain_; }
    void FrequencyGain(float gain) { frequencyGain_ = gain; }
    /// Amplitude at gain 1: world units for position, degrees for rotation.
    float PositionAmplitude() const { return positionAmplitude_; }
    void PositionAmplitude(float units) { positionAmplitude_ = units; }
    float RotationAmplitude() const { return rotationAmplitude_; }
    void RotationAmplitude(float degrees) { rotationAmplitude_ = degrees; }
    std::uint32_t Seed() const { return seed_; }

    /// Advances the noise clock by dt × frequency gain.
    void Advance(float dt);
    /// Offsets at the current clock, already scaled by the amplitude gain.
    Vec3 PositionOffset() const;
    Vec3 RotationOffsetDegrees() const;

private:
    struct Wave {
        float frequency; ///< Hz
        float phase;     ///< radians
    };
    float Channel(int channel) const;

    std::uint32_t seed_;
    float amplitudeGain_ = 0.0f;
    float frequencyGain_ = 1.0f;
    float positionAmplitude_ = 0.15f;
    float rotationAmplitude_ = 1.5f;
    double time_ = 0.0;
    std::array<std::array<Wave, 3>, 6> waves_{};
};

} // namespace Engine
