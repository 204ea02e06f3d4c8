#pragma once
// A sound held in memory: mono samples at one rate, made in code at start.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

/// A mono clip. Samples are in [-1, 1]; the clip is immutable once made and shared by
/// every source that plays it.
class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);

    const std::string& Name() const { return name_; }
    /// Samples per second (> 0).
    int SampleRate() const { return sampleRate_; }
    const std::vector<float>& Samples() const { return samples_; }
    /// Duration in seconds.
    float Length() const { return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_); }
    /// Largest absolute sample.
    float Peak() const;
    /// Root mean square of the samples (0 for an empty clip).
    float Rms() const;

    /// The clip as a complete 16-bit PCM mono RIFF/WAVE file in memory, which the
    /// mixer loads like a file read from disk.
    std::vector<std::uint8_t> ToWav() const;

private:
    std::string name_;
    int sampleRate_;
    std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace Engine
